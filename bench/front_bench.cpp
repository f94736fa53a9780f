// The server program's front under load: a load generator on loopback against the real
// voidrush-server, started as a child on a database whose board already holds 100,000 records.
// Each client has one kept-alive connection (each request in one write, TCP_NODELAY) and runs a
// mix of registration, sign-in, a 1 KB cloud save and a board read (the top 100 with the
// client's own place) for a bounded time ($VOIDRUSH_FRONT_SECONDS, 10 to 60; default 10).
// Before the timed part every client reads the board once (a node whose places went stale reads
// them again from the rows at its next board read).
// $VOIDRUSH_FRONT_SERVER_THREADS sets the server's I/O threads (default: the server's own).
// $VOIDRUSH_FRONT_STORE (a postgresql:// address) runs the server on PostgreSQL instead of SQLite.
// $VOIDRUSH_FRONT_BOARD_WRITES=N makes one request in N of each client a board write (its own
// record, a new endless result each time), as a playing client posts its record after a round;
// $VOIDRUSH_FRONT_KEEP_GOING=1 counts a failed request and goes on (an outage run) instead of
// ending the run at the first.
// BM_FrontMixedAtTarget runs the mix against a front already running ($VOIDRUSH_FRONT_TARGET),
// paced to $VOIDRUSH_FRONT_RATE requests/s in all when it is set;
// bench/nodes_figures.sh uses both for the multi-node figures.
//
// BM_FrontMixedFiftyClients: 50 clients at once. BM_FrontOneKeptAliveClient: one client.
// BM_FrontIdleAndSlowClients: one client while 1,000 idle kept-alive connections and 20 clients
// that send one byte of a head every 2 s are open. Reported: requests per second, the 50th and
// 99th percentile latency, the server's resident memory (now and at its peak) and the machine's
// one-minute load average before and after the run.
// BM_FrontStalledBodies: one client while 1,000 connections from 8 addresses have each declared
// a 1 MiB body and sent a few bytes of it (the server's budget for unfinished bodies turns most
// of them away at once); also reported: how many the server held and how many it refused.
//
// The WebSocket port under a crowd, every client a raw socket of this program's own, the fast ones
// read from one epoll loop as their data comes (so what is timed is the server and the wire):
// BM_FrontRoomsEchoCrowd: 1,000 players in rooms of two, 50 of them readers that never read, each
// publishing its table once a second; timed, each fast player's own echo. BM_FrontChatFanOutCrowd:
// one channel of 1,000 subscribers, 50 of them readers that never read, a publish every 0.1 s
// (50 publishers in turn, each at the chat's own limit); timed, each delivery from the publish's
// send to its arrival, the first arrival of each message, and the spread from its first arrival to
// its last. BM_FrontSlowReadersAndStalledBodies: 1,000 chat readers that never read (each owed
// some 800 KB over 5 s) beside 1,000 stalled 1 MiB bodies, and 50 readers that keep up.
//
// Eight HTTP threads by default (clang++ Release, loopback, 2026-12-31 04:30-04:33 UTC, 15 cores
// with one other build running: one-minute load 5.6 to 9.4). The server now sets its connection
// cap from the descriptors its own leave once every thread's reactor is open (on 8 threads with
// 96 descriptors the old fixed half left too few, and the server ran out of descriptors under a
// crowd of holders: the fault that kept the default at 4). BM_FrontMixedFiftyClients, 4 threads
// ($VOIDRUSH_FRONT_SERVER_THREADS=4) and the default by turns, three pairs:
//   4 threads: 9,086 / 9,683 / 7,860 requests/s, p50 5.2 / 5.0 / 6.1 ms, p99 8.8 / 7.7 / 12.0 ms
//   default (8): 11,121 / 11,896 / 10,299 requests/s, p50 4.4 / 4.0 / 4.6 ms, p99 7.4 / 7.1 / 9.3 ms
// Met on the default: >= 10,000 requests/s with a p99 <= 10 ms in each run. Beside it, on the
// default (load 9.3 to 8.6): BM_FrontRoomsEchoCrowd echo p99 0.24 ms; BM_FrontChatFanOutCrowd
// delivery p50 8.4 ms, p99 21.9 ms, none dropped; BM_FrontSlowReadersAndStalledBodies peak RSS
// 64 MB, 938 of the 1,000 slow readers dropped and none of the 50 that keep up (delivery p99
// 70 ms); BM_FrontStalledBodies peak RSS 98 MB, 32 bodies held, 968 refused.
//
// Figures of the crowd (clang++ Release, loopback, 2026-12-30 14:50-15:00 UTC, one-minute load 13
// to 25 on 15 cores, so not quiet):
//   BM_FrontRoomsEchoCrowd: 9,500 echoes, p50 0.09 to 0.12 ms, p99 0.49 to 0.56 ms; RSS 28 MB.
//   BM_FrontChatFanOutCrowd: 95,000 deliveries, p50 9.8 to 14.6 ms, p99 35.6 to 47.2 ms; first
//     arrival p50 0.9 ms; spread from first to last arrival p50 17 to 27 ms, p99 46 to 53 ms; RSS
//     38 MB; none dropped (a reader owed 20 KB/s stays within its cap).
//   BM_FrontSlowReadersAndStalledBodies: peak RSS 77 to 85 MB (with the queues outside the budget,
//     1 MiB each, 1,000 slow readers alone could hold a gigabyte); 914 of the slow readers
//     dropped, none of the 50 that keep up, all 20,000 of their deliveries made, p50 1.9 to 2.2 ms,
//     p99 160 to 510 ms (the fan-outs to the 1,000 slow readers queue on the same thread).
//   BM_FrontMixedFiftyClients in the same sitting: 4,280 requests/s, p99 23.6 ms at load 18 (the
//     10,000 requests/s at a p99 of 10 ms want a quiet machine; see the quiet figures above).
// The crowd again (clang++ Release, loopback, 2026-12-30 16:41-16:43 UTC, one-minute load 17 to
// 18.5 on 15 cores, the store's failed-commit, reconnection and descriptor mends in):
//   BM_FrontRoomsEchoCrowd, two runs: p50 0.13 / 0.16 ms, p99 1.8 / 1.3 ms; RSS 28 MB.
//   BM_FrontChatFanOutCrowd, two runs: p50 15.2 / 17.8 ms, p99 54.2 / 52.3 ms; first arrival p50
//     1.1 / 1.7 ms, p99 12.1 / 12.2 ms; spread from first to last arrival p50 28.2 / 31.2 ms, p99
//     69.0 / 68.7 ms; none dropped; RSS 38 MB. The 50 ms p99 is missed by a few milliseconds at
//     this load, all of it in the spread (the fan-out's turn through 1,000 subscribers on one
//     thread that the load deschedules), not in the time before the fan-out starts.
//   BM_FrontSlowReadersAndStalledBodies: peak RSS 89 MB; 941 of 1,000 slow readers dropped, none
//     of the 50 that keep up, all 20,000 of their deliveries made, p50 2.4 ms, p99 469 ms.
// The crowd on a quieter machine (clang++ Release, loopback, 2026-12-30 17:44 UTC, one-minute load
// 7 falling to 3 after a test run):
//   BM_FrontRoomsEchoCrowd: 9,500 echoes, p50 0.15 ms, p99 0.34 ms; RSS 28 MB.
//   BM_FrontChatFanOutCrowd: 95,000 deliveries, p50 11.8 ms, p99 27.3 ms (within the 50 ms);
//     first arrival p50 1.2 ms, p99 2.5 ms; spread p50 21.6 ms, p99 37.9 ms; none dropped.
//   BM_FrontMixedFiftyClients, two runs: 3,830 / 3,780 requests/s, p50 9.1 ms, p99 46.4 / 48.3 ms
//     at load 7 / 3 (sign-in p50 18 ms, register 13.6 ms, save 8.2 ms, board 5.8 ms). Not met: the
//     10,000 requests/s at a p99 of 10 ms; this program's 50 client threads measured 7,860 to 8,440
//     at their best (above), and the server's time here goes mostly to SQLite's statements.
//
// The mixed load after the store's look-ups were put through EXPLAIN QUERY PLAN (clang++ Release,
// loopback, 2026-12-30 19:13 to 19:54 UTC, one-minute load 11.7 to 14 on 15 cores: other engineers
// building and testing, so not quiet):
//   - what was found: a registration's check that its device id is nobody else's read the whole
//     players table (which this mix grows by some thousand rows a second) while holding the
//     store's one writer; the sweep of expired sessions and the look-ups of an account id without
//     its provider read whole tables too. The schema's next step indexes them (an older file is
//     brought up to it with its rows). A new session and the prune of its player's others were
//     two commits, now one. Prepared statements were already kept per connection. WAL with
//     synchronous=NORMAL stays: a committed write survives the process's crash (the kill -9 runs),
//     and a flush per commit would put the disk's flush inside the one writer.
//   - BM_FrontMixedFiftyClients, before and after alternated in one sitting (load 12.6 to 13.3):
//     before 4,400 / 4,250 requests/s, p99 33.1 / 37.5 ms (sign-in p50 11.4 / 13.1 ms,
//     registration 10.5 / 11.0 ms); after 7,140 / 7,680 requests/s, p99 13.3 / 11.0 ms (every
//     kind's p50 5.8 to 7.0 ms). Before, alone at 19:13 (load 12 to 13): 3,540 requests/s, p99
//     36.8 ms. With the chat's and the sessions' mends as well (19:50, load 11.7 to 13.3): 6,290 /
//     8,260 requests/s, p99 13.2 / 10.6 ms.
//   - One client (load 14): p50 0.40 ms; board read 0.92 ms, sign-in 0.45 ms, save 0.34 ms,
//     registration 0.32 ms (0.50 ms before).
//   - Not met at this load: 10,000 requests/s with a p99 of 10 ms. At 5,000 requests/s the server
//     used 1.5 cores, most of it in the kernel (wake-ups between the four I/O threads of its one
//     io_context, the sockets) and in SQLite's commits through the one writer (three requests in
//     four write); every kind waits alike at the median: the 50 clients' queue on that writer.
//     Eight I/O threads did no better (4,400 / 4,900 requests/s against 5,080 / 5,310 on four, in
//     turn, load 10.5 to 14.8).
//   - Again on a quiet machine, the layering and the mends above all in (2026-12-30 20:54 UTC,
//     nothing else running, one-minute load 2.8 to 3.3 with the run itself): 7,740 and 8,510
//     requests/s, p99 11.1 and 10.2 ms (board 10.0 / 9.9, register 10.2 / 9.7, save 11.0 / 10.4,
//     sign-in 17.2 / 10.4 ms). Not met: 10,000 requests/s at a p99 of 10 ms, short by about a
//     sixth; the four I/O threads' shared io_context and the one writer are what is left.
//
// Where the mixed load's time went after the figures below, and what was mended (clang++ Release,
// loopback, 2026-12-31 01:06 to 02:20 UTC; the machine quiet only at the start, one-minute load
// 2.4, then 7.6 to 42 with five other engineers' builds and tests; perf record with DWARF stacks of
// the server alone, perf stat of each of its threads, and a probe of the writer's turns that was
// not kept):
//   - At the start (load 2.4): 8,440 requests/s, p50 5.8 ms, p99 8.8 ms. The four HTTP threads
//     were each on a processor about half the time; the rest they waited for the store's writer,
//     which three requests in four take.
//   - The readers' mapping of the file: SQLite drops a connection's whole mapping (and its page
//     cache) at its next transaction after any other connection's commit, and maps the file
//     again; with thousands of commits a second every read did so. munmap, mmap and the page
//     faults after them were 16% of the server's processor, and each unmapping interrupted every
//     thread of the process (the writer's holder too) to flush its address translations. The
//     readers now read their pages (about four reads a request, a microsecond each); the writer,
//     whose cache nobody else's commit empties, keeps its mapping.
//   - The writer's turns: the HTTP thread that found no turn in progress led one, and when it was
//     done the writer stood idle until a waiting thread had been woken and scheduled. Measured at
//     4 threads (load 13): turns of 1.6 writes took 226 us on average, and the gap before the next
//     turn, with writes already waiting, 76 us: a quarter of the writer's time. The store now has
//     a writing thread of its own that takes the next turn as soon as the last has committed, and
//     each caller waits on its own write (its thread is free again as soon as that is committed);
//     a module's own WithDb waiting meanwhile goes before the next turn.
//   - What a write costs the writer, 120 to 140 us: a third is the commit's log (5.3 pages a write,
//     two pwrite calls a page of about 2.9 us each into the file system's cache; no flush, as
//     deploy.md documents: synchronous=NORMAL in WAL, a committed write survives the process's
//     crash), the rest the statements: a session's insert and the prune of the player's others (a
//     third of the writer's time, with a SHA-256 and the random bytes of the token computed inside
//     the turn, about 5%), a registration's checks, a save's read of the version before it. Every
//     statement came from the connection's kept statements (no prepare under load). JSON parse and
//     encode (about 1% of the server's processor), allocation (about 4%), the Date header's
//     formatting (under 1%), logging (none on a request's path) and locks other than the writer's
//     were small.
//   - The load generator: its 50 threads used 1.4 cores at 6,800 requests/s, about 0.2 ms of
//     processor a request (most of it decoding the 100 records of a board answer); closed-loop, a
//     client sends its next request as soon as the last is answered, so it offers whatever the
//     server answers: it carried 12,180 requests/s below. It is not what holds the figure.
//   - BM_FrontMixedFiftyClients, before (the server as it stood) and after alternated in one
//     sitting (02:11 to 02:14, load 9.6 to 15, this worktree's own server tests running beside):
//     before 7,900 / 7,670 / 7,740 requests/s, p50 6.1 ms, p99 11.4 / 16.5 / 15.1 ms; after
//     10,190 / 9,770 / 9,480 requests/s, p50 4.7 to 5.0 ms, p99 9.3 / 10.4 / 11.6 ms. On 8 HTTP
//     threads (--threads 8): before 8,470 / 7,340 / 6,770, p99 11.4 to 15.9 ms; after 12,180 /
//     9,880 / 9,900, p99 9.2 / 12.3 / 11.1 ms (with the writes on their own thread, more HTTP
//     threads let more writes wait together, 2.3 a turn at 8 against 1.3 at 4); at 02:03 to 02:04
//     (load 11 to 13), after on 8 threads 11,200 / 11,780 / 11,170 requests/s, p99 8.0 / 7.5 /
//     8.4 ms, against before (its 4) 7,850 / 8,180 / 8,210, p99 9.4 to 9.7 ms. Earlier in the
//     sitting (01:30 to 01:35, load 13 to 18), the writing thread on 4 HTTP threads against the
//     readers' mend alone: 8,850 / 7,570 / 8,630 / 7,360 / 8,670 against 4,510 / 7,910 / 6,370 /
//     8,050 / 6,690 requests/s; the readers' mend alone against the server as it stood: 7,780 /
//     7,540 against 6,750 / 6,990 (load 17 to 20).
//     Again at 02:19 to 02:20 (load 7.8 to 9.5): before 9,110 / 7,980 requests/s, p99 9.0 / 14.0
//     ms; after 9,530 / 10,240, p99 8.9 / 11.4 ms.
//   - The crowd on the WebSocket port beside it (02:18, load 7.6 to 7.9), after / before:
//     BM_FrontRoomsEchoCrowd p50 0.11 / 0.10 ms, p99 0.21 / 0.43 ms; BM_FrontChatFanOutCrowd
//     deliveries p50 7.4 / 8.0 ms, p99 16.6 / 20.8 ms, first arrival p99 1.3 / 1.5 ms; none dropped.
//   - With one request in four a board write ($VOIDRUSH_FRONT_BOARD_WRITES=4; those go one at a
//     time through WithDb, between the writing thread's turns), 02:15, load 10: before 7,380
//     requests/s, p99 11.8 ms; after 7,840, p99 9.6 ms.
//   - On the default 4 threads both at once (>= 10,000 requests/s, p99 <= 10 ms) once, at load
//     10: 10,190 requests/s, p99 9.3 ms; the other runs 9,480 to 10,240 with a p99 of 8.9 to 11.6
//     ms at load 8 to 14. Not measured here: a quiet machine, where these should stand higher. The default stays at 4 HTTP threads: with 8, the server test of a
//     crowd holding all but 96 descriptors (ServerLimits.WithFewDescriptors...) trips the
//     sanitizers in a read's completion on the front (a strand's freed control block), which
//     4 threads do not; until that is found, 8 is for --threads.
//
// Again on a quiet machine with all of the below in (2026-12-31 00:15 UTC, clang++ Release,
// loopback, nothing else running, one-minute load 1.3 to 3.1): BM_FrontMixedFiftyClients 7,930 /
// 7,910 / 7,960 requests/s, p50 6.1 to 6.2 ms, p99 9.6 / 9.8 / 9.8 ms. Met: p99 <= 10 ms. Not
// met: 10,000 requests/s (a fifth short; the loaded sittings below read up to 9,320).
// The I/O threads' contexts, the writes that wait together committed once, and the board's top
// rows kept encoded (clang++ Release, loopback, 2026-12-30 22:48 to 23:05 UTC, one-minute load 10
// to 14 on 15 cores: other engineers building and testing, and at times this worktree's own
// tests, so not quiet), before (the server as it stood) and after alternated in each sitting:
//   - BM_FrontMixedFiftyClients, 23:03 to 23:05 (load 10.2 to 12.8): before 7,810 / 8,100 / 7,920
//     requests/s, p99 15.1 / 11.9 / 9.8 ms; after 8,610 / 9,280 / 9,320 requests/s, p99 11.5 / 9.3 /
//     9.7 ms, p50 5.2 to 5.6 ms against 5.9 to 6.1 (registration 4.8 to 5.3 ms against 5.5 to 5.8).
//     At 22:48 (load 13 to 14) with the connections on a context per thread: before 8,120 / 7,250
//     / 8,290, p99 10.2 / 11.9 / 9.2 ms; after 9,010 / 9,190 / 9,180, p99 9.8 / 10.0 / 9.1 ms.
//     With the HTTP threads back on one shared context (23:00, load 11 to 12): 8,600 / 8,370 /
//     7,550 against 8,060 / 8,410 / 7,940, p99 10.5 to 15.0 against 9.1 to 10.1 ms: the context per
//     thread is what gains here (the server now takes it on SQLite alone; see IoPool.h).
//   - Where the time went, before: over 4 s of a run at 5,300 requests/s (load 17) the server used
//     1.3 cores, each of its four HTTP threads a third of one; the rest of their time they waited,
//     most of it for the store's one writer, which three requests in four take. A shared commit
//     saves a write its BEGIN and COMMIT (the log's lock and its frames written once for several
//     writes), not its statements; with four HTTP threads at most four writes wait together, so
//     a commit is shared by two or three. Six, eight and twelve threads (9,570 / 7,580 / 5,430
//     requests/s at load 13 to 18) were no clearer than four.
//   - One client (load 12): board read p50 0.67 / 0.69 ms before, 0.53 / 0.51 ms after (the top
//     100 records are no longer encoded per read: what is left is the caller's place and record
//     and the round trip); every request p50 0.31 ms before, 0.25 ms after.
//   - The crowd on the WebSocket port now has a thread of its own, so no HTTP handler waiting for
//     the writer delays it (23:13, load 39 falling to 25): BM_FrontRoomsEchoCrowd p99 0.26 ms
//     (before, 22:44 to 22:45 at load 14 to 16: 1.3 and 4.8 ms); BM_FrontChatFanOutCrowd
//     deliveries p50 8.2 ms, p99 19.2 ms, first arrival p99 1.5 ms, spread p50 15 ms (before: p50
//     15.9 ms, p99 44.5 ms, first arrival p99 12.9 ms, spread p50 30 ms);
//     BM_FrontSlowReadersAndStalledBodies: 940 of the 1,000 slow readers dropped, none of the 50
//     that keep up, their 20,000 deliveries p50 1.7 ms, p99 51 ms (469 ms at 16:41), peak RSS 65 MB.
//   - Not met at this load: 10,000 requests/s at a p99 of 10 ms (9,320 at best, p99 9.3 to 11.5).
//
// Where the chat's time goes, from the server's receipt of a publish to each client's receipt,
// and which client was right. A publish reaches the server within about 0.05 ms of its send here
// (half the rooms' echo of 0.09 to 0.12 ms), so a delivery timed from the send is one timed from
// the server's receipt within that. Then, on the one WebSocket thread, in turn:
//   - receipt to the first subscriber's arrival, p50 0.9 to 1.7 ms: the frame's checks (the rate limits,
//     the channel's membership) and the store keeping the message for the channel's replay, all
//     before the fan-out started (since these figures the store keeps it after this server's
//     fan-out, and the membership is read beside the writer: the fan-out no longer waits on it);
//   - the fan-out: each subscriber's copy of the frame queued and sent, one after another, about
//     20 to 30 us each, so the last of 1,000 has it 20 to 30 ms after the first (the spreads
//     above, p50 17 to 31 ms); a delivery waits about half that spread (p50 9.8 to 17.8 ms);
//   - the tail (p99 35.6 to 54.2 ms): a fan-out that waited behind the one before it or behind
//     the thread's other handlers (the rooms'), or for the store's writer, which the HTTP front's
//     writes hold too, on a machine at load 13 to 25 (the first arrival's p99, 12 ms, is that).
// The reader that never reads costs the fan-out no more than one that does: its copy goes to its
// queue (within its cap and the budget) and the loop moves on.
// Which client was right: the project's own (rooms pairs p99 0.5 ms, one chat channel p99 18.5 ms)
// and this program's epoll client agree: the rooms' p99 <= 20 ms holds in every run, the chat's
// p99 <= 50 ms at load 13 to 25 in the first sitting and within 5 ms of it at load 17 to 18.5.
// The outside Python clients (rooms p99 53 to 65 ms, chat p50 126 ms, p99 267 to 281 ms) timed
// their own interpreter: one loop read the 1,000 sockets in turn, so a delivery that had long
// arrived waited for that loop to reach its socket, which is not the server's time.
//
// Figures (g++ Release, loopback, this shared machine, 2026-12-29, one-minute load 35 to 38 on 15
// cores, so far from quiet):
//   BM_FrontStalledBodies: 1,000 stalled 1 MiB bodies over 8 addresses, 32 held and 968 turned away;
//     server RSS 76 MB with them open, peak 82 MB; the normal client p50 0.31 ms, p99 2.8 ms.
//   BM_FrontMixedFiftyClients: 3,900 requests/s, p50 10.4 ms, p99 45.7 ms, RSS 84 MB (the load
//     generator's 50 threads share the 15 cores with a load of 35; measure again on a quiet machine).
//
// Figures (g++ Release, loopback, this shared machine, 2026-12-29 evening, one-minute load 46 to
// 51 on 15 cores, busier still):
//   BM_FrontMixedFiftyClients on 15 I/O threads (the old default): 3,950 requests/s, p50 10.7 ms,
//     p99 40 to 47 ms (three runs: 3,330 to 3,950 requests/s). Neither side is short of processor:
//     over 6 s of the run the server used 0.72 of a core and the load generator 0.47, while
//     every kind of request waited about 10 ms at the median, so the time goes in waiting to be
//     scheduled and, in the server, in the threads queued on the store's one writer behind a
//     holder that is descheduled.
//   The same on 2, 4 and 8 I/O threads: 4,050 / 4,200 to 4,490 / 3,790 requests/s, p99 21.8 /
//     22.4 to 22.5 / 29.6 ms. The default is now one thread per core, at most 4.
//   With that default, the four benchmarks in one run (load 47 to 51):
//     BM_FrontMixedFiftyClients: 3,590 requests/s, p50 13.1 ms, p99 28.1 ms, RSS 73 MB (peak 86).
//     BM_FrontOneKeptAliveClient: 2,840 requests/s, p50 0.24 ms, p99 1.3 ms (board read p50
//       0.57 ms, the others 0.22 to 0.23 ms).
//     BM_FrontIdleAndSlowClients: 1,000 idle and 20 slow clients; p50 0.24 ms, p99 1.29 ms.
//     BM_FrontStalledBodies: 32 held and 968 turned away; RSS 80 MB with them open, peak 86 MB;
//       the normal client p50 0.25 ms, p99 1.5 ms.
//   Not met here: the mixed load's 5,000 requests/s with a p99 of 10 ms. One client alone is
//   answered in a quarter of a millisecond, so the mixed figure is the machine's share left to
//   65 threads, not the front's cost; it needs a quieter machine to measure.
//
// Figures (g++ Release, loopback, 2026-12-29 20:04 UTC, the machine otherwise idle: one-minute
// load 3.7 to 7.7 on 15 cores, most of it the benchmark itself), with the store on the shared
// database interface and the world boss's join rule:
//   BM_FrontMixedFiftyClients, three runs: 7,860 / 8,200 / 8,440 requests/s, p50 5.3 to 5.8 ms,
//     p99 12.7 / 12.7 / 13.2 ms, RSS 85 MB. The rate is met; the p99 of 10 ms is not: every kind of
//     request (board read, save, sign-in, registration) waits about 5 ms at the median, which is
//     the queue on the store's one writer at 50 clients, not any one route's cost.
//
// Figures (g++ Release, loopback, 2026-12-29 21:10 to 22:00 UTC, a busy machine again: one-minute
// load 24 to 30, later 43 to 52 on 15 cores), runs of the store before and after its checkpointer
// mend alternated in the same conditions:
//   Before, the checkpointer's connection had never read the file, so it did not know the file
//   was in WAL and every pass did nothing: in one 10 s run the log grew to 475 MB while the file
//   itself stayed at its 29 MB, and every read looked its pages up through the whole log
//   (sqlite3WalFindFrame was the server's top function, 12% of its processor). Now the log is
//   copied into the file every 500 ms and, past 64 MiB, finished with the writer held so that
//   the next write starts it again; the log file stays near 64 MiB however long the load lasts.
//   BM_FrontMixedFiftyClients at load 24 to 30: before 3,900 / 3,950 / 4,270 / 4,440 / 2,910
//     requests/s, p99 25.2 / 24.2 / 23.4 / 22.1 / 34.0 ms; after 4,290 / 4,420 / 3,420
//     requests/s, p99 25.6 / 26.3 / 33.5 ms; p50 10.4 to 13.5 ms on both. At load 43 to 52:
//     before 3,760 / 3,390 / 3,330 / 3,640 / 3,190 requests/s, p99 24.1 / 28.3 / 29.3 / 26.1 /
//     28.2 ms; after 3,720 / 3,350 / 3,580 requests/s, p99 28.3 / 33.5 / 32.4 ms (with the
//     restart at 256 MiB instead, 3,750 / 2,900, p99 25.8 / 35.0 ms: no clearer). The rate is the machine's share either way; the copying into the file (and its
//     two flushes while the writer is held, every second or so under this load) costs the p99 a
//     few milliseconds here, which a store that never copied its log did not pay.
//   One client (load 29 to 30): before p50 0.27 ms, p99 1.9 ms; after p50 0.26 ms, p99 3.8 ms;
//     with 1,000 idle and 20 slow clients p99 1.1 ms before, 2.0 ms after; beside 1,000 stalled
//     bodies p99 1.0 ms before, 2.1 ms after (32 held, 968 turned away, RSS 80 MB, both).
//   With the save loads and the account checks on the readers too (load 45 to 49, alternated):
//     after 3,820 / 4,100 requests/s, p99 27.5 / 23.9 ms; before 4,050 / 3,910, p99 23.1 /
//     27.1 ms: inside the noise of this machine.
//   Not measured here: the mixed load on a quiet machine, where the 10 ms p99 is to be checked.
//
// Figures (g++ Release, loopback, 2026-12-29 22:39 to 22:41 UTC, the machine otherwise idle:
// one-minute load 5.5 to 6.0 on 15 cores, the benchmark itself), with the checkpointer mend:
//   BM_FrontMixedFiftyClients, three runs: 8,980 / 9,200 / 9,200 requests/s, p50 5.3 to 5.5 ms,
//     p99 8.2 / 8.1 / 8.0 ms, RSS 83 MB (peak 89). Met: >= 5,000 requests/s with p99 <= 10 ms on a
//     board of 100,000 records (before the mend, on an equally quiet machine: 7,860 to 8,440
//     requests/s, p99 12.7 to 13.2 ms).
// Again on a quiet machine at the end (2026-12-31 03:07-03:09 UTC, clang Release, main as landed:
// readers without the file mapping and the store's own writing thread; nothing else running,
// one-minute load 0.4 to 2.4): BM_FrontMixedFiftyClients on the default 4 HTTP threads 9,310 /
// 9,020 / 9,140 requests/s, p50 5.2-5.4 ms, p99 8.7 / 9.1 / 10.0 ms (p99 met, the rate 7-10% short
// of 10,000); with --threads 8 10,870 / 10,690 requests/s, p99 8.4 / 9.5 ms (both met). 8 is not
// the default: with eight contexts and 96 descriptors the few-descriptors server test trips UBSan
// (an invalid vptr on a strand's shared-pointer block in a read completion), still to be found.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backend/messages/LeaderboardMessages.h"
#include "backend/messages/SaveMessages.h"
#include "server/backend/WireCodec.h"
#include "server/events/Events.h"
#include "server/store/Store.h"
#include "support/LoopbackHttp.h"
#include "support/RawWebSocket.h"
#include "support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using VaskClientLib::Data::UserScore;
using namespace VaskClientLib::Message::Impl;

constexpr int kBoardEntries = 100000;

std::chrono::seconds RunLength() {
    const char* text = std::getenv("VOIDRUSH_FRONT_SECONDS");
    const int seconds = text ? std::atoi(text) : 10;
    return std::chrono::seconds(std::clamp(seconds, 10, 60));
}

// $VOIDRUSH_FRONT_STORE: a postgresql:// address to run the server on instead of its SQLite file
// (the board is filled there once per benchmark process).
std::string StoreUrl() {
    const char* url = std::getenv("VOIDRUSH_FRONT_STORE");
    return url ? url : "";
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = -1;
    in >> one;
    return one;
}

// The database every run starts from: the board's 100,000 records of players who never connect.
// Made once per benchmark process, copied for each run.
// The benchmark's own folder, removed when the benchmark ends.
struct BenchDir {
    fs::path path = fs::temp_directory_path() / ("voidrush-front-bench-" + std::to_string(::getpid()));
    BenchDir() { fs::create_directories(path); }
    ~BenchDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& FilledDatabase() {
    static const BenchDir folder;
    static const fs::path path = [] {
        const fs::path& dir = folder.path;
        const fs::path db = dir / "filled.sqlite";
        auto opened = server::Store::Open(StoreUrl().empty() ? db.string() : StoreUrl());
        if (!opened) return fs::path();
        std::mt19937 random(7);
        const char* countries[] = {"vn", "us", "br", "in", "id", "ph", "th", "fr"};
        // The records through the store's own interface, in one transaction, on either back-end.
        const bool filled = opened.store->WithDb([&](server::db::Connection& handle) {
            if (!handle.Begin()) return false;
            for (int i = 0; i < kBoardEntries; ++i) {
                UserScore score;
                score.k = "FILL" + std::to_string(i);
                score.n = "Filler " + std::to_string(i);
                score.c = static_cast<int32_t>(random() % 161);
                score.d = static_cast<int32_t>(random() % static_cast<uint32_t>(score.c * 3 + 1));
                score.b = static_cast<int32_t>(random() % 20000);
                score.idCountry = countries[i % 8];
                score.weight = server::events::BoardWeight(score.c, score.d, score.b);
                const std::string bytes = server::backend::Write(score);
                server::db::Statement insert(handle, "INSERT INTO leaderboard (player_id, country, weight, record, at_ms)"
                                                     " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO NOTHING");
                insert.Text(1, score.k);
                insert.Text(2, score.idCountry);
                insert.Int(3, score.weight);
                insert.Blob(4, bytes.data(), bytes.size());
                insert.Int(5, i);
                if (insert.Step() != server::db::kDone) {
                    handle.Rollback();
                    return false;
                }
            }
            return handle.Commit();
        });
        if (!filled) return fs::path();
        return StoreUrl().empty() ? db : dir;
    }();
    return path;
}

// One run's server: the program on a copy of the filled database, in a folder of its own.
struct RunServer {
    fs::path dir;
    std::optional<loopback::ServerProcess> process;
    explicit RunServer(const std::string& name) {
        const bool shared = !StoreUrl().empty();
        dir = (shared ? FilledDatabase() : FilledDatabase().parent_path()) / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!shared) fs::copy_file(FilledDatabase(), dir / "server.sqlite");
        // Every client is on 127.0.0.1, and signs in as often as it registers: no caps for that.
        std::vector<std::string> args{"--max-connections-per-address", "4096", "--sign-ins-per-minute", "0"};
        // The server's I/O threads ($VOIDRUSH_FRONT_SERVER_THREADS; default one per core, at most 4).
        if (const char* threads = std::getenv("VOIDRUSH_FRONT_SERVER_THREADS")) args.insert(args.end(), {"--threads", threads});
        process.emplace(VOIDRUSH_SERVER_EXE, shared ? StoreUrl() : (dir / "server.sqlite").string(), dir, args);
    }
    ~RunServer() {
        process.reset();
        fs::remove_all(dir);
    }
};

struct Failures {
    std::atomic<int> count{0};
    std::mutex mutex;
    std::string first;
    void Add(const std::string& why) {
        std::lock_guard lock(mutex);
        if (count++ == 0) first = why;
    }
};

// One request in this many of each client is a board write (0: none).
int BoardWriteEvery() {
    static const int every = [] {
        const char* text = std::getenv("VOIDRUSH_FRONT_BOARD_WRITES");
        return text ? std::clamp(std::atoi(text), 0, 1000) : 0;
    }();
    return every;
}

// A board read's answer checked where it is read: status 0, `size` records and the client's
// place. The records are counted, not decoded one by one into the client's types: the load
// generator shares the machine with the cluster it measures, and decoding 100 records an answer
// was most of its own processor time.
bool BoardAnswerHolds(const std::string& bytes, size_t size) {
    const auto body = server::backend::ParseBody(bytes);
    if (!body || body.root().type != msgpack::type::MAP) return false;
    bool ok = true, sized = false, placed = false;
    const msgpack::object_map& map = body.root().via.map;
    for (uint32_t i = 0; i < map.size; ++i) {
        const msgpack::object& key = map.ptr[i].key;
        const msgpack::object& value = map.ptr[i].val;
        if (key.type != msgpack::type::STR) continue;
        const std::string_view name(key.via.str.ptr, key.via.str.size);
        if (name == "status") ok = ok && value.type == msgpack::type::POSITIVE_INTEGER && value.via.u64 == 0;
        if (name == "records") sized = value.type == msgpack::type::ARRAY && value.via.array.size == size;
        if (name == "rank") placed = value.type == msgpack::type::STR && value.via.str.size > 0;
    }
    return ok && sized && placed;
}
bool KeepGoing() { return std::getenv("VOIDRUSH_FRONT_KEEP_GOING") != nullptr; }

// One client of the mix on its own kept-alive connection.
class MixClient {
public:
    MixClient(int port, std::string name, Failures& failures) : http_(port), name_(std::move(name)), failures_(failures) {
        document_ = nlohmann::json{{"name", name_}, {"filler", std::string(1000 - name_.size() - 22, 'x')}}.dump();
    }

    // Registers the client's player and puts it on the board; false when that failed.
    bool Prepare() { return Register(name_, true) && PostRecord(500); }

    // One board read before the timed part: a node whose places another node's writes have made
    // stale reads them again from the rows at its next board read, once.
    bool WarmUp() { return Board(); }

    // Runs the mix until `end`, keeping each request's latency (microseconds).
    // Latencies by kind of request: registration, sign-in, save, board read, board write.
    std::array<std::vector<double>, 5> byKind;
    int failed = 0;

    // With a `pace` (the time between this client's requests) each request is due at its turn
    // and its latency counts from then, not from when it went out: a client held up by a slow
    // answer owes the requests it could not send, so a stall is not hidden by sending fewer.
    void Run(SteadyClock::time_point end, std::vector<double>& latencies, SteadyClock::duration pace = {},
             SteadyClock::duration phase = {}) {
        const auto start = SteadyClock::now() + phase;
        for (uint64_t i = 0; SteadyClock::now() < end; ++i) {
            auto t0 = SteadyClock::now();
            if (pace.count() > 0) {
                const auto due = start + pace * static_cast<int64_t>(i);
                if (due >= end) break;
                if (due > t0) std::this_thread::sleep_until(due);
                t0 = due;
            }
            bool ok = false;
            const int every = BoardWriteEvery();
            const size_t kind = every > 0 && i % static_cast<uint64_t>(every) == static_cast<uint64_t>(every) - 1 ? 4 : i % 4;
            switch (kind) {
                case 0: ok = Register(name_ + "n" + std::to_string(i), false); break;
                case 1: ok = SignIn(); break;
                case 2: ok = Save(); break;
                case 3: ok = Board(); break;
                default: ok = PostRecord(static_cast<int32_t>(i % 9999)); break;
            }
            const double us = std::chrono::duration<double, std::micro>(SteadyClock::now() - t0).count();
            if (!ok && KeepGoing()) {
                ++failed;
                continue;
            }
            latencies.push_back(us);
            byKind[kind].push_back(us);
            if (!ok) return;  // the failure is counted; a broken client stops
        }
    }

private:
    bool Register(const std::string& device, bool keep) {
        const std::string secret = "bench-install-secret-" + device + "-0123456789abcdef";
        const auto answer = http_.Request("POST", "/auth/v1/register",
                                          nlohmann::json{{"deviceId", device}, {"installSecret", secret}}.dump());
        if (!Ok(answer, "registration")) return false;
        if (keep) {
            const auto doc = nlohmann::json::parse(answer->body);
            playerId_ = doc["playerId"].get<std::string>();
            token_ = doc["token"].get<std::string>();
            secret_ = secret;
        }
        return true;
    }
    bool SignIn() {
        const auto answer = http_.Request("POST", "/auth/v1/token",
                                          nlohmann::json{{"playerId", playerId_}, {"installSecret", secret_}}.dump());
        if (!Ok(answer, "sign-in")) return false;
        token_ = nlohmann::json::parse(answer->body)["token"].get<std::string>();
        return true;
    }
    bool Save() {
        SaveGameVersionedRequest save;
        save.data = SavedDataVersioned{playerId_, document_, version_};
        const auto saved = Api<SaveGameVersionedResponse>(save);
        if (!saved) return false;
        if (!saved->accepted) {
            failures_.Add("a save was not taken");
            return false;
        }
        version_ = saved->version;
        return true;
    }
    // The client's own board record, with `endless` as its endless result.
    bool PostRecord(int32_t endless) {
        UpdateLeaderboardRequest update;
        UserScore score;
        score.n = name_;
        score.c = 80;
        score.d = 100;
        score.b = endless;
        score.idCountry = "vn";
        update.score = score;
        return Api<UpdateLeaderboardResponse>(update).has_value();
    }
    bool Board() {
        QueryLeaderboardRequest query;
        query.id = playerId_;
        query.global = true;
        query.size = 100;
        const auto answer = Post(query);
        if (!answer) return false;
        if (!BoardAnswerHolds(answer->body, 100)) {
            failures_.Add("a board read refused, or without its top 100 or the client's place");
            return false;
        }
        return true;
    }

    // The request sent to the game's API with the client's session; the answer when it is 200.
    template <class Request>
    std::optional<loopback::Answer> Post(const Request& request) {
        auto answer = http_.Request("POST", "/api1/as/pack", server::backend::Write(request), {{"Authorization", "Bearer " + token_}});
        if (!Ok(answer, "api")) return std::nullopt;
        return answer;
    }
    template <class Response, class Request>
    std::optional<Response> Api(const Request& request) {
        const auto answer = Post(request);
        if (!answer) return std::nullopt;
        Response response;
        const auto body = server::backend::ParseBody(answer->body);
        std::string error;
        if (!body || !server::backend::Read(body.root(), response, error) || response.status != 0) {
            failures_.Add("an undecodable or refused answer");
            return std::nullopt;
        }
        return response;
    }
    bool Ok(const std::optional<loopback::Answer>& answer, const char* what) {
        if (answer && answer->status == 200) return true;
        failures_.Add(std::string(what) + ": " + (answer ? "HTTP " + std::to_string(answer->status) + " " + answer->body : "no answer"));
        return false;
    }

    loopback::Client http_;
    std::string name_;
    Failures& failures_;
    std::string document_;
    std::string playerId_, token_, secret_;
    int32_t version_ = 0;
};

// Runs `clients` mix clients on the server at `port` (the program `server`, when it is ours) for the
// run's length and reports their latencies.
// With `rate` (requests per second over all clients; 0: each sends its next request as soon as
// the last is answered) the clients are paced to it, each starting at its own point of its turn.
bool RunMixAt(benchmark::State& state, int port, const loopback::ServerProcess* server, int clients, const std::string& tag,
              double rate = 0) {
    Failures failures;
    std::vector<std::unique_ptr<MixClient>> mix;
    for (int c = 0; c < clients; ++c) {
        mix.push_back(std::make_unique<MixClient>(port, tag + std::to_string(c), failures));
        if (!mix.back()->Prepare()) break;
    }
    for (auto& client : mix) {
        if (failures.count > 0 || !client->WarmUp()) break;
    }
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    const double loadBefore = LoadAverage();
    const auto begin = SteadyClock::now();
    const auto end = begin + RunLength();
    std::vector<std::thread> threads;
    if (failures.count == 0) {
        for (int c = 0; c < clients; ++c) {
            latencies[static_cast<size_t>(c)].reserve(200000);
            const auto pace = rate > 0 ? std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(clients / rate))
                                       : SteadyClock::duration{};
            const auto phase = pace * c / clients;
            threads.emplace_back([&, c, pace, phase] { mix[static_cast<size_t>(c)]->Run(end, latencies[static_cast<size_t>(c)], pace, phase); });
        }
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - begin).count();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    int failed = 0;
    for (const auto& client : mix) failed += client->failed;
    if ((failures.count > 0 && !KeepGoing()) || all.empty()) {
        state.SkipWithError((std::to_string(failures.count.load()) + " requests failed, the first: " + failures.first).c_str());
        return false;
    }
    std::sort(all.begin(), all.end());
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_us"] = all[all.size() / 2];
    state.counters["p99_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters["requests"] = static_cast<double>(all.size());
    if (KeepGoing()) {
        state.counters["failed"] = failed;
        state.counters["answered_pct"] = 100.0 * static_cast<double>(all.size()) / static_cast<double>(all.size() + failed);
    }
    if (server) {
        state.counters["rss_mb"] = static_cast<double>(server->RssKiB()) / 1024.0;
        state.counters["peak_rss_mb"] = static_cast<double>(server->PeakRssKiB()) / 1024.0;
        state.counters["server_threads"] = static_cast<double>(server->Threads());
    }
    const char* kinds[] = {"register", "signin", "save", "board", "boardwrite"};
    for (size_t k = 0; k < 5; ++k) {
        std::vector<double> one;
        for (const auto& client : mix) one.insert(one.end(), client->byKind[k].begin(), client->byKind[k].end());
        std::sort(one.begin(), one.end());
        if (one.empty()) continue;
        state.counters[std::string(kinds[k]) + "_p50_us"] = one[one.size() / 2];
        state.counters[std::string(kinds[k]) + "_p99_us"] = one[std::min(one.size() - 1, one.size() * 99 / 100)];
    }
    if (rate > 0) state.counters["paced_to_per_s"] = rate;
    state.counters["load1_before"] = loadBefore;
    state.counters["load1_after"] = LoadAverage();
    return true;
}

bool RunMix(benchmark::State& state, loopback::ServerProcess& server, int clients, const std::string& tag) {
    return RunMixAt(state, server.Port(), &server, clients, tag);
}

void BM_FrontMixedFiftyClients(benchmark::State& state) {
    for (auto _ : state) {
        RunServer run("mixed");
        if (!run.process->Ready()) return state.SkipWithError("the server did not start");
        RunMix(state, *run.process, 50, "MIXA");
    }
}
BENCHMARK(BM_FrontMixedFiftyClients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same mix against a front someone else started ($VOIDRUSH_FRONT_TARGET, a loopback port:
// the balancer in front of several nodes, as bench/nodes_figures.sh starts them), with
// $VOIDRUSH_FRONT_CLIENTS clients (default 150), each as fast as it is answered or, with
// $VOIDRUSH_FRONT_RATE, paced so that together they send that many requests a second; skipped
// without a target.
void BM_FrontMixedAtTarget(benchmark::State& state) {
    const char* target = std::getenv("VOIDRUSH_FRONT_TARGET");
    const char* clients = std::getenv("VOIDRUSH_FRONT_CLIENTS");
    const char* rate = std::getenv("VOIDRUSH_FRONT_RATE");
    for (auto _ : state) {
        if (!target) return state.SkipWithError("no $VOIDRUSH_FRONT_TARGET");
        RunMixAt(state, std::atoi(target), nullptr, clients ? std::clamp(std::atoi(clients), 1, 1000) : 150,
                 "TGT" + std::to_string(::getpid()) + (rate ? "P" : "A"), rate ? std::clamp(std::atof(rate), 1.0, 1e6) : 0);
    }
}
BENCHMARK(BM_FrontMixedAtTarget)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_FrontOneKeptAliveClient(benchmark::State& state) {
    for (auto _ : state) {
        RunServer run("one");
        if (!run.process->Ready()) return state.SkipWithError("the server did not start");
        RunMix(state, *run.process, 1, "ONEA");
    }
}
BENCHMARK(BM_FrontOneKeptAliveClient)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_FrontIdleAndSlowClients(benchmark::State& state) {
    constexpr int kIdle = 1000;
    constexpr int kSlow = 20;
    for (auto _ : state) {
        RunServer run("idle");
        if (!run.process->Ready()) return state.SkipWithError("the server did not start");
        const int port = run.process->Port();
        // Idle connections that each had one answer and stay open for their next request.
        std::vector<loopback::Client> idle;
        idle.reserve(kIdle);
        for (int i = 0; i < kIdle; ++i) {
            idle.emplace_back(port);
            const auto answer = idle.back().Request("GET", "/geo/v1");
            if (!answer || answer->status != 200 || !idle.back().Open()) {
                return state.SkipWithError(("idle connection " + std::to_string(i) + " was not kept").c_str());
            }
        }
        // Slow heads: one byte every 2 s, a new connection whenever the server cuts one off.
        std::atomic<bool> slow{true};
        std::thread dripper([&] {
            const std::string head = "GET /geo/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(4000, 'a');
            std::vector<int> fds(kSlow, -1);
            std::vector<size_t> sent(kSlow, 0);
            while (slow) {
                for (int i = 0; i < kSlow; ++i) {
                    if (fds[i] < 0) {
                        fds[i] = loopback::Connect(port);
                        sent[i] = 0;
                    }
                    if (fds[i] >= 0 && ::send(fds[i], &head[sent[i]++ % head.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
                        ::close(fds[i]);
                        fds[i] = -1;
                    }
                }
                for (int t = 0; t < 20 && slow; ++t) std::this_thread::sleep_for(100ms);
            }
            for (int fd : fds) {
                if (fd >= 0) ::close(fd);
            }
        });
        std::this_thread::sleep_for(200ms);
        RunMix(state, *run.process, 1, "IDLA");
        slow = false;
        dripper.join();
        state.counters["idle_connections"] = kIdle;
        state.counters["slow_clients"] = kSlow;
    }
}
BENCHMARK(BM_FrontIdleAndSlowClients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A connection from 127.0.0.N to the server.
int ConnectFrom(int port, const std::string& from) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void BM_FrontStalledBodies(benchmark::State& state) {
    constexpr int kStalled = 1000;
    constexpr int kAddresses = 8;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;  // the generator's own thousand sockets
        setrlimit(RLIMIT_NOFILE, &files);
    }
    for (auto _ : state) {
        RunServer run("stalled");
        if (!run.process->Ready()) return state.SkipWithError("the server did not start");
        const int port = run.process->Port();
        const std::string head = "POST /api1/as/pack HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                 "Content-Length: 1048576\r\n\r\n\x82";
        std::vector<int> fds;
        for (int i = 0; i < kStalled; ++i) {
            const int fd = ConnectFrom(port, "127.0.3." + std::to_string(i % kAddresses + 1));
            if (fd < 0) return state.SkipWithError(("stalled connection " + std::to_string(i) + " did not connect").c_str());
            ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
            fds.push_back(fd);
        }
        std::this_thread::sleep_for(1s);
        // Those the server turned away have their answer waiting (or are closed); the held ones
        // have nothing to read.
        int refused = 0;
        for (int fd : fds) {
            char byte;
            const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
            if (n >= 0) ++refused;
        }
        const double rssWithStalled = static_cast<double>(run.process->RssKiB()) / 1024.0;
        RunMix(state, *run.process, 1, "STLA");
        state.counters["stalled_connections"] = kStalled;
        state.counters["stalled_refused"] = refused;
        state.counters["stalled_held"] = kStalled - refused;
        state.counters["rss_with_stalled_mb"] = rssWithStalled;
        for (int fd : fds) ::close(fd);
    }
}
BENCHMARK(BM_FrontStalledBodies)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// --- the WebSocket port under a crowd: 1,000 connections, 50 of them readers that never read ---

int64_t MonoUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now().time_since_epoch()).count();
}

void RaiseDescriptorLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// A map of the given text, integer and map fields, packed as the services' frames are.
struct Packed {
    msgpack::sbuffer out;
    msgpack::packer<msgpack::sbuffer> pk{out};
    explicit Packed(uint32_t fields) { pk.pack_map(fields); }
    Packed& Text(const std::string& key, const std::string& value) {
        pk.pack(key);
        pk.pack(value);
        return *this;
    }
    Packed& Int(const std::string& key, int64_t value) {
        pk.pack(key);
        pk.pack(value);
        return *this;
    }
    Packed& Key(const std::string& key) {
        pk.pack(key);
        return *this;
    }
    std::string Take() { return std::string(out.data(), out.size()); }
};

// A text or integer field of a frame's top map.
std::optional<msgpack::object> FieldOf(const msgpack::object& map, std::string_view key) {
    if (map.type != msgpack::type::MAP) return std::nullopt;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const auto& kv = map.via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key) return kv.val;
    }
    return std::nullopt;
}
std::string TextOf(const msgpack::object& map, std::string_view key) {
    auto v = FieldOf(map, key);
    return v && v->type == msgpack::type::STR ? std::string(v->via.str.ptr, v->via.str.size) : std::string();
}
int64_t IntOf(const msgpack::object& map, std::string_view key) {
    auto v = FieldOf(map, key);
    return v && (v->type == msgpack::type::POSITIVE_INTEGER || v->type == msgpack::type::NEGATIVE_INTEGER) ? v->as<int64_t>() : -1;
}

// The crowd's server: the program on an empty database of its own, every client from 127.0.0.1.
struct CrowdServer {
    BenchDir dir;
    loopback::ServerProcess process{VOIDRUSH_SERVER_EXE, (dir.path / "crowd.sqlite").string(), dir.path,
                                    {"--max-connections-per-address", "4096"}};
    // Registers `count` players; their ids and tokens.
    std::vector<std::pair<std::string, std::string>> Players(int count, const std::string& prefix) {
        std::vector<std::pair<std::string, std::string>> out;
        loopback::Client http(process.Port());
        for (int i = 0; i < count; ++i) {
            char wanted[16];
            std::snprintf(wanted, sizeof wanted, "%s%05d", prefix.c_str(), i);
            const std::string secret = std::string(wanted) + "-install-secret-0123456789abcdef0123";
            const auto answer = http.Request("POST", "/auth/v1/register",
                                             nlohmann::json{{"deviceId", std::string("d") + wanted}, {"installSecret", secret}, {"wantedId", wanted}}.dump());
            if (!answer || answer->status != 200) return {};
            const auto body = nlohmann::json::parse(answer->body, nullptr, false);
            out.emplace_back(body.value("playerId", ""), body.value("token", ""));
        }
        return out;
    }
};

// Every fast client's socket on one epoll, read as it becomes readable (one thread, as a load
// generator of its own, so what is timed is the server and the wire, not a client's turn).
struct Poller {
    int fd = ::epoll_create1(EPOLL_CLOEXEC);
    ~Poller() { ::close(fd); }
    void Add(int socket, int index) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u32 = static_cast<uint32_t>(index);
        ::epoll_ctl(fd, EPOLL_CTL_ADD, socket, &e);
    }
    // Hands each readable client's index to `ready` for up to `waitMs`.
    template <class F>
    void Wait(int waitMs, F&& ready) {
        epoll_event events[256];
        const int n = ::epoll_wait(fd, events, 256, waitMs);
        for (int i = 0; i < n; ++i) ready(static_cast<int>(events[i].data.u32));
    }
};

double Percentile(std::vector<int64_t>& us, double p) {
    if (us.empty()) return -1;
    std::sort(us.begin(), us.end());
    return static_cast<double>(us[std::min(us.size() - 1, static_cast<size_t>(p * static_cast<double>(us.size())))]) / 1000.0;
}

// 950 players in 475 rooms of two (25 of those rooms have a slow reader that never reads), each
// fast player publishing its table once a second and timing its own echo; the 25 slow ones' queues
// grow with their partners' tables until the server drops them.
void BM_FrontRoomsEchoCrowd(benchmark::State& state) {
    constexpr int kPlayers = 1000, kSlow = 50;
    RaiseDescriptorLimit();
    for (auto _ : state) {
        CrowdServer server;
        if (!server.process.Ready()) return state.SkipWithError("the server did not start");
        const auto players = server.Players(kPlayers, "ROOMC");
        if (players.size() != static_cast<size_t>(kPlayers)) return state.SkipWithError("registration failed");
        std::vector<std::unique_ptr<loopback::RawWebSocket>> clients;
        std::vector<int64_t> me(kPlayers, -1), sentAt(kPlayers, -1);
        std::vector<bool> slow(kPlayers, false);
        Poller poller;
        for (int i = 0; i < kPlayers; ++i) {
            // Pairs (2k, 2k + 1); the first 25 pairs' second member reads nothing, and the last 25
            // slow readers are alone in rooms of their own.
            slow[static_cast<size_t>(i)] = (i < 50 && i % 2 == 1) || i >= kPlayers - kSlow / 2;
            clients.push_back(std::make_unique<loopback::RawWebSocket>(server.process.WsPort(), "/mp/v1", slow[static_cast<size_t>(i)] ? 4096 : 0));
            if (!clients.back()->open()) return state.SkipWithError("a room client did not connect");
            clients.back()->Send(Packed(3).Text("op", "hello").Text("token", players[static_cast<size_t>(i)].second).Text("version", "1.25").Take());
            const std::string room = "crowd" + std::to_string(i / 2);
            if (i % 2 == 0) {
                Packed create(6);
                create.Text("op", "create").Text("name", room).Int("maxPlayers", 2).Int("playerTtlMs", 1000);
                create.Key("lobbyKeys").pk.pack_array(0);
                create.Key("props").pk.pack_map(0);
                clients.back()->Send(create.Take());
            } else {
                std::this_thread::sleep_for(1ms);
                clients.back()->Send(Packed(2).Text("op", "join").Text("name", room).Take());
            }
            if (!slow[static_cast<size_t>(i)]) poller.Add(clients.back()->fd(), i);
        }
        std::vector<int64_t> echoUs;
        int64_t drops = 0, refusals = 0;
        const auto handle = [&](int i) {
            const bool alive = clients[static_cast<size_t>(i)]->ReadAvailable([&](std::string_view body) {
                msgpack::object_handle h;
                try {
                    h = msgpack::unpack(body.data(), body.size());
                } catch (...) {
                    return;  // a fragment of a larger message
                }
                const auto& map = h.get();
                const std::string op = TextOf(map, "op");
                if (op == "joined") me[static_cast<size_t>(i)] = IntOf(map, "me");
                if (op == "refused" || op == "joinFailed" || op == "createFailed") ++refusals;
                if (op == "playerProps" && IntOf(map, "actor") == me[static_cast<size_t>(i)] && sentAt[static_cast<size_t>(i)] > 0) {
                    echoUs.push_back(MonoUs() - sentAt[static_cast<size_t>(i)]);
                    sentAt[static_cast<size_t>(i)] = -1;
                }
            });
            if (!alive) ++drops;
        };
        const auto settle = SteadyClock::now() + 2s;
        while (SteadyClock::now() < settle) poller.Wait(10, handle);
        // Each fast player publishes once a second, the players spread evenly over the second.
        const auto start = SteadyClock::now();
        const auto length = RunLength();
        const auto table = [&](int i, int64_t wave) {
            Packed set(2);
            set.Text("op", "setPlayer").Key("props");
            set.pk.pack_map(2);
            set.pk.pack(std::string("c"));
            set.pk.pack(3);
            set.pk.pack(std::string("g"));
            set.pk.pack_map(4);
            set.pk.pack(std::string("q"));
            set.pk.pack(false);
            set.pk.pack(std::string("aa"));
            set.pk.pack(wave);
            set.pk.pack(std::string("ad"));
            set.pk.pack(players[static_cast<size_t>(i)].first);
            set.pk.pack(std::string("al"));
            set.pk.pack(0);
            return set.Take();
        };
        int64_t sent = 0;
        std::vector<int64_t> nextAt(kPlayers);
        for (int i = 0; i < kPlayers; ++i) nextAt[static_cast<size_t>(i)] = MonoUs() + int64_t{1000000} * i / kPlayers;
        while (SteadyClock::now() - start < length) {
            const int64_t now = MonoUs();
            for (int i = 0; i < kPlayers; ++i) {
                // The slow ones publish too (their tables reach their partners); none of them reads.
                if (nextAt[static_cast<size_t>(i)] > now || (!slow[static_cast<size_t>(i)] && me[static_cast<size_t>(i)] < 0)) continue;
                nextAt[static_cast<size_t>(i)] += 1000000;
                if (!slow[static_cast<size_t>(i)]) sentAt[static_cast<size_t>(i)] = MonoUs();
                clients[static_cast<size_t>(i)]->Send(table(i, 1 + (sent++ % 40)));
            }
            poller.Wait(1, handle);
        }
        const double p50 = Percentile(echoUs, 0.50), p99 = Percentile(echoUs, 0.99);
        int slowDropped = 0;
        for (int i = 0; i < kPlayers; ++i)
            if (slow[static_cast<size_t>(i)] && clients[static_cast<size_t>(i)]->ClosedWithin(20ms)) ++slowDropped;
        state.counters["connections"] = kPlayers;
        state.counters["slow_readers"] = kSlow;
        state.counters["echoes"] = static_cast<double>(echoUs.size());
        state.counters["echo_p50_ms"] = p50;
        state.counters["echo_p99_ms"] = p99;
        state.counters["fast_dropped"] = static_cast<double>(drops);
        state.counters["slow_dropped"] = slowDropped;
        state.counters["refusals"] = static_cast<double>(refusals);
        state.counters["rss_mb"] = static_cast<double>(server.process.RssKiB()) / 1024.0;
        state.counters["peak_rss_mb"] = static_cast<double>(server.process.PeakRssKiB()) / 1024.0;
    }
}
BENCHMARK(BM_FrontRoomsEchoCrowd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One chat channel with 1,000 subscribers, 50 of them readers that never read; 50 of the others
// take turns to publish, one message every 0.1 s (each of them every 5 s, the chat's own limit).
// Timed: each delivery from the publish's send to its arrival at each fast subscriber, and, per
// message, the spread between its first and its last arrival (the server's fan-out itself).
void BM_FrontChatFanOutCrowd(benchmark::State& state) {
    constexpr int kMembers = 1000, kSlow = 50, kPublishers = 50;
    RaiseDescriptorLimit();
    for (auto _ : state) {
        CrowdServer server;
        if (!server.process.Ready()) return state.SkipWithError("the server did not start");
        const auto players = server.Players(kMembers, "CHATC");
        if (players.size() != static_cast<size_t>(kMembers)) return state.SkipWithError("registration failed");
        std::vector<std::unique_ptr<loopback::RawWebSocket>> clients;
        Poller poller;
        for (int i = 0; i < kMembers; ++i) {
            const bool slow = i >= kMembers - kSlow;
            clients.push_back(std::make_unique<loopback::RawWebSocket>(server.process.WsPort(), "/chat/v1", slow ? 4096 : 0));
            if (!clients.back()->open()) return state.SkipWithError("a chat client did not connect");
            const auto& [id, token] = players[static_cast<size_t>(i)];
            clients.back()->Send(
                Packed(5).Text("op", "hello").Text("token", token).Text("appId", "voidrush-chat").Text("version", "1.1").Text("userId", id + "Crowd").Take());
            Packed subscribe(3);
            subscribe.Text("op", "subscribe").Int("history", 0).Key("channels");
            subscribe.pk.pack_array(1);
            subscribe.pk.pack(std::string("World"));
            clients.back()->Send(subscribe.Take());
            if (!slow) poller.Add(clients.back()->fd(), i);
        }
        std::vector<int64_t> deliveryUs;
        std::map<int64_t, std::pair<int64_t, int64_t>> spread;  // send time: first and last arrival
        int64_t drops = 0, refusals = 0;
        const auto handle = [&](int i) {
            const bool alive = clients[static_cast<size_t>(i)]->ReadAvailable([&](std::string_view body) {
                const int64_t now = MonoUs();
                if (body.find("refused") != std::string_view::npos) ++refusals;
                const auto at = body.find("\"msg\":\"t");
                if (at == std::string_view::npos) return;
                const int64_t sentUs = std::atoll(std::string(body.substr(at + 8, 20)).c_str());
                deliveryUs.push_back(now - sentUs);
                auto& [first, last] = spread.try_emplace(sentUs, now, now).first->second;
                first = std::min(first, now);
                last = std::max(last, now);
            });
            if (!alive) ++drops;
        };
        const auto settle = SteadyClock::now() + 2s;
        while (SteadyClock::now() < settle) poller.Wait(10, handle);
        const std::string filler(1500, 'x');
        const auto start = SteadyClock::now();
        const auto length = RunLength();
        int64_t published = 0;
        int64_t nextAt = MonoUs();
        while (SteadyClock::now() - start < length) {
            if (MonoUs() >= nextAt) {
                nextAt += 100000;
                const int64_t sentUs = MonoUs();
                const std::string payload =
                    nlohmann::json{{"cmd", "Chat"}, {"msg", "t" + std::to_string(sentUs) + " " + filler}, {"fbId", nullptr}, {"time", "10:00:00 AM"}}.dump();
                clients[static_cast<size_t>(published++ % kPublishers)]->Send(
                    Packed(3).Text("op", "publish").Text("channel", "World").Text("payload", payload).Take());
            }
            poller.Wait(1, handle);
        }
        const auto tail = SteadyClock::now() + 1s;
        while (SteadyClock::now() < tail) poller.Wait(10, handle);
        std::vector<int64_t> spreads;
        for (const auto& [sentUs, arrivals] : spread) spreads.push_back(arrivals.second - arrivals.first);
        int slowDropped = 0;
        for (int i = kMembers - kSlow; i < kMembers; ++i)
            if (clients[static_cast<size_t>(i)]->ClosedWithin(20ms)) ++slowDropped;
        state.counters["subscribers"] = kMembers;
        state.counters["slow_readers"] = kSlow;
        state.counters["published"] = static_cast<double>(published);
        state.counters["deliveries"] = static_cast<double>(deliveryUs.size());
        state.counters["delivery_p50_ms"] = Percentile(deliveryUs, 0.50);
        state.counters["delivery_p99_ms"] = Percentile(deliveryUs, 0.99);
        std::vector<int64_t> firsts;
        for (const auto& [sentUs, arrivals] : spread) firsts.push_back(arrivals.first - sentUs);
        state.counters["first_arrival_p50_ms"] = Percentile(firsts, 0.50);
        state.counters["first_arrival_p99_ms"] = Percentile(firsts, 0.99);
        state.counters["fanout_spread_p50_ms"] = Percentile(spreads, 0.50);
        state.counters["fanout_spread_p99_ms"] = Percentile(spreads, 0.99);
        state.counters["fast_dropped"] = static_cast<double>(drops);
        state.counters["slow_dropped"] = slowDropped;
        state.counters["refusals"] = static_cast<double>(refusals);
        state.counters["rss_mb"] = static_cast<double>(server.process.RssKiB()) / 1024.0;
        state.counters["peak_rss_mb"] = static_cast<double>(server.process.PeakRssKiB()) / 1024.0;
    }
}
BENCHMARK(BM_FrontChatFanOutCrowd)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The memory budget under both crowds at once: 1,000 chat readers that never read, subscribed to
// eight channels on which 50 players that do read each speak once a channel over five seconds
// (some 800 KB owed to every slow reader), and 1,000 connections from 8 addresses that declared a
// 1 MiB body and sent a few bytes of it. Reported: the server's resident memory at its peak, how
// many slow readers it dropped, and the delivery latency of the 50 that keep up.
void BM_FrontSlowReadersAndStalledBodies(benchmark::State& state) {
    constexpr int kSlow = 1000, kFast = 50, kChannels = 8, kStalled = 1000;
    RaiseDescriptorLimit();
    for (auto _ : state) {
        CrowdServer server;
        if (!server.process.Ready()) return state.SkipWithError("the server did not start");
        const auto players = server.Players(kSlow + kFast, "MEMOC");
        if (players.size() != static_cast<size_t>(kSlow + kFast)) return state.SkipWithError("registration failed");
        const std::string head = "POST /api1/as/pack HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                 "Content-Length: 1048576\r\n\r\n\x82";
        std::vector<int> stalled;
        for (int i = 0; i < kStalled; ++i) {
            const int fd = ConnectFrom(server.process.Port(), "127.0.3." + std::to_string(i % 8 + 1));
            if (fd < 0) return state.SkipWithError("a stalled body did not connect");
            ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
            stalled.push_back(fd);
        }
        std::vector<std::unique_ptr<loopback::RawWebSocket>> clients;
        Poller poller;
        for (int i = 0; i < kSlow + kFast; ++i) {
            const bool slow = i < kSlow;
            clients.push_back(std::make_unique<loopback::RawWebSocket>(server.process.WsPort(), "/chat/v1", slow ? 4096 : 0));
            if (!clients.back()->open()) return state.SkipWithError("a chat client did not connect");
            const auto& [id, token] = players[static_cast<size_t>(i)];
            clients.back()->Send(
                Packed(5).Text("op", "hello").Text("token", token).Text("appId", "voidrush-chat").Text("version", "1.1").Text("userId", id + "Crowd").Take());
            Packed subscribe(3);
            subscribe.Text("op", "subscribe").Int("history", 0).Key("channels");
            subscribe.pk.pack_array(kChannels);
            for (int c = 0; c < kChannels; ++c) subscribe.pk.pack("Mem" + std::to_string(c));
            clients.back()->Send(subscribe.Take());
            if (!slow) poller.Add(clients.back()->fd(), i);
        }
        std::vector<int64_t> deliveryUs;
        int64_t drops = 0;
        const auto handle = [&](int i) {
            const bool alive = clients[static_cast<size_t>(i)]->ReadAvailable([&](std::string_view body) {
                const auto at = body.find("\"msg\":\"t");
                if (at != std::string_view::npos) deliveryUs.push_back(MonoUs() - std::atoll(std::string(body.substr(at + 8, 20)).c_str()));
            });
            if (!alive) ++drops;
        };
        const auto settle = SteadyClock::now() + 2s;
        while (SteadyClock::now() < settle) poller.Wait(10, handle);
        const std::string filler(1500, 'x');
        const int64_t start = MonoUs();
        for (int k = 0; k < kFast * kChannels; ++k) {
            while (MonoUs() < start + int64_t{5000000} * k / (kFast * kChannels)) poller.Wait(1, handle);
            const std::string payload = nlohmann::json{{"cmd", "Chat"}, {"msg", "t" + std::to_string(MonoUs()) + " " + filler},
                                                       {"fbId", nullptr}, {"time", "10:00:00 AM"}}
                                            .dump();
            clients[static_cast<size_t>(kSlow + k % kFast)]->Send(
                Packed(3).Text("op", "publish").Text("channel", "Mem" + std::to_string(k / kFast)).Text("payload", payload).Take());
        }
        const auto tail = SteadyClock::now() + 2s;
        while (SteadyClock::now() < tail) poller.Wait(10, handle);
        int slowDropped = 0;
        for (int i = 0; i < kSlow; ++i)
            if (clients[static_cast<size_t>(i)]->ClosedWithin(5ms)) ++slowDropped;
        state.counters["slow_readers"] = kSlow;
        state.counters["stalled_bodies"] = kStalled;
        state.counters["slow_dropped"] = slowDropped;
        state.counters["fast_dropped"] = static_cast<double>(drops);
        state.counters["deliveries"] = static_cast<double>(deliveryUs.size());
        state.counters["delivery_p50_ms"] = Percentile(deliveryUs, 0.50);
        state.counters["delivery_p99_ms"] = Percentile(deliveryUs, 0.99);
        state.counters["rss_mb"] = static_cast<double>(server.process.RssKiB()) / 1024.0;
        state.counters["peak_rss_mb"] = static_cast<double>(server.process.PeakRssKiB()) / 1024.0;
        for (int fd : stalled) ::close(fd);
    }
}
BENCHMARK(BM_FrontSlowReadersAndStalledBodies)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
