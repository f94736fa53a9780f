#!/usr/bin/env bash
# The multi-node figures in one command, on this machine and on loopback only. Every mix has one
# request in ten of each client a board write ($VOIDRUSH_FRONT_BOARD_WRITES, default 10: a playing
# client posts its record after each round), and PostgreSQL runs durable (fsync, synchronous_commit
# and full_page_writes on, PostgreSQL's defaults; $VOIDRUSH_PG_DURABLE=0 turns them off):
#   1. one node on SQLite and one node on PostgreSQL, the front's mixed load at 50 clients
#      (bench_front_bench's BM_FrontMixedFiftyClients, the second run with $VOIDRUSH_FRONT_STORE);
#      wanted: PostgreSQL at 90% of SQLite's requests per second or more;
#   2. three nodes on one PostgreSQL and one Redis behind HAProxy, the same mix at 150 clients
#      through the balancer (BM_FrontMixedAtTarget), once as fast as they are answered (the most
#      the machine answers) and once paced to 10,100 requests/s together; wanted: 10,000
#      requests/s, p99 <= 20 ms;
#   3. the chat's fan-out over the three nodes at 1,000 subscribers (bench_nodes_bench);
#      wanted: p99 <= 100 ms;
#   4. the same 150 clients paced to 5,000 requests/s ($VOIDRUSH_OUTAGE_RATE) for 30 s, Redis
#      stopped (SIGSTOP: it hangs) for 10 s from about the 10th second, each failed request counted;
#      wanted: >= 90% of the requests answered. The nodes' lines about Redis follow it.
# It starts its own PostgreSQL and Redis (tests/support's starters), the nodes and HAProxy (the
# repository's configuration with a third node added) on free loopback ports, prints the
# one-minute load and PostgreSQL's settings with each figure, and stops and removes everything
# when it ends.
#
# usage: bench/nodes_figures.sh [BUILD_DIR]
#   BUILD_DIR (default build/bench): cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
#   -DVOIDRUSH_TESTS=OFF -DVOIDRUSH_BENCH=ON, then ninja -C build/bench voidrush-server
#   bench_front_bench bench_nodes_bench.
#   $VOIDRUSH_FRONT_SECONDS sets each mixed run's length (10 to 60 s; default 10).
#   $VOIDRUSH_NODE_THREADS passes --threads to each node (default: the server's own);
#   $VOIDRUSH_FRONT_RATE sets the paced run's requests per second (default 10,100: a little over
#   10,000, since each client's last turn falls past the timed window);
#   $VOIDRUSH_NODES_ONLY=1 leaves out the one-node pair; $VOIDRUSH_PG_SHARED_BUFFERS sets
#   PostgreSQL's page cache (default 128MB, PostgreSQL's own default).
#
# Figures (clang++ Release, loopback, 2026-12-31 11:31 to 11:42 UTC, five runs of this script one
# after another, the machine otherwise quiet: one-minute load 2.4 to 7.4 at each start, up to 17
# with the cluster's own runs), after four changes: the nodes on PostgreSQL answer their requests
# on handler threads of their own while the connections' threads (one context each) read and write
# (before, every thread ran one shared context: some 36 futex calls and 16 context switches a
# request); a board read waiting for the other servers' writes is woken once its count is read
# (every message woke every waiting read); PostgreSQL's write-ahead log has room, made before the
# timed runs (below); and the load generator counts a board answer's records instead of decoding
# each of the 100 into the client's types (that decoding was most of its processor time, about
# 0.19 ms a request, on the cores the cluster uses). Settings: board writes one request in ten,
# fsync=on synchronous_commit=on full_page_writes=on shared_buffers=128MB max_connections=400
# max_wal_size=8GB min_wal_size=2GB checkpoint_timeout=15min:
#   one node, 50 clients: PostgreSQL at 101%, 116%, 110%, 97% and 106% of SQLite (9,972 to 13,101
#     requests/s on SQLite, 11,242 to 12,784 on PostgreSQL). Met.
#   three nodes behind HAProxy, 150 clients as fast as they are answered: 13,863 to 18,043
#     requests/s, p99 23.4 to 31.3 ms (closed-loop: 150 clients at 15,000 a second wait 10 ms a
#     request by their number alone).
#   paced to 10,100: 10,091 to 10,093 answered a second in every run, p50 1.1 to 1.4 ms, p99 3.4,
#     2.8, 3.7, 2.4 and 2.0 ms (every kind under 5.0 ms: the board write's p99 the highest). Met.
#   chat fan-out over three nodes: p99 4.3 to 4.8 ms, none refused. Redis stopped 10 s at 5,000
#     requests/s: 100% answered in every run; every node stayed up.
#   A sixth run (11:37) measured nothing through the balancer: HAProxy never answered on the port
#     chosen for it (its log went with the run; a port taken between choosing it and binding it is
#     the likely cause). The script now stops and says so when the balancer does not answer.
# The same script before the load generator's change (10:53 to 11:09, six runs, the other three
# changes in): one node 91% to 116%; unpaced 11,294 to 12,671 requests/s; paced to 10,100, p99
# 5.8, 5.0 and 4.5 ms in three runs but 74.9, 245 and 104 ms in the other three (p50 4.7 to 7.4
# ms): the three slow runs were the three whose unpaced run reached only 11,294 to 11,832 a second,
# where 10,100 is nine tenths of what the machine answered and a few seconds at a slightly lower
# rate built a queue that took seconds to drain (the 245 ms run by the half second: p50 2 to 5 ms
# for 3 s, then 16, 35, 82, 86, 88, 111, 107, 69 and 13 ms, back to 2 ms at 8 s; no checkpoint and
# no autovacuum in those seconds). With the log at PostgreSQL's defaults as well: p99 32.3 ms on
# one shared context, 31.3 ms with the handler threads.
# What was found on the way (a cluster held between runs, latencies kept by the half second beside
# a probe of each node's GET / and PostgreSQL's pg_stat_activity):
#   - With the log at its defaults (1GB, 80MB, 5min) the p99 at 10,100 was a spike of 25 to 60 ms
#     every 2.3 s: one per 16 MB segment of the log, which a new database makes anew, zero-filled
#     and flushed (some 70 ms on this disk) while every commit waits (23 backends on WALWrite behind
#     one in WALInitSync); and a checkpoint every minute or two, after which each page's first
#     change writes the whole page to the log again. A running database reuses its old segments
#     (min_wal_size of them); this script makes them first (128 switches to a new segment, then a
#     checkpoint that keeps them), as docs/deploy.md says for a new database. Paced runs on a held
#     cluster with the room made: p99 3.6 to 8 ms.
#   - The nodes' processor time a request (utime and stime over a paced run): at 5,000 a second
#     0.40 ms against 0.48 to 0.60 on one shared context; at 10,100, 0.30 to 0.32 ms against 0.36.
#     A handler waiting on the database holds up no other connection (the connections' threads do
#     not wait), and the health check is answered meanwhile.
#   - A board read's catch-up waited 20 to 30 ms at times with every waiting read woken at each
#     message heard; woken only once its count is read, none of 10,000 waits on a node took over
#     20 ms, 4% over 5 ms.
#
# Figures (clang++ Release, loopback, 2026-12-31 09:13 to 09:16 UTC, the machine otherwise quiet:
# one-minute load 2.2 at the start, 3 to 17 with the cluster's own runs), after a save, a sign-in
# and a registration came to take one round trip each (three, two and three before) in the
# database's own functions: PostgreSQL's statements per 100 requests of the mix went from about
# 560 to about 155 (BEGIN, COMMIT, the row lock and the prunes each one before). The same
# settings as below (board writes one request in ten, fsync=on synchronous_commit=on
# full_page_writes=on, shared_buffers=128MB, max_connections=400):
#   one node, 50 clients: SQLite 9,894 requests/s (p50 4.8 ms, p99 10.3 ms), PostgreSQL 9,995
#     (p50 4.8 ms, p99 7.7 ms): 101%. Met.
#   three nodes behind HAProxy, 150 clients as fast as they are answered: 11,676 requests/s, p50
#     11.2 ms, p99 38.9 ms (under load 9 to 22 from another engineer's builds, the same tree:
#     11,387, p99 39.8 ms). Paced to 10,100: 10,088 answered a second, p50 3.4 ms, p99 36.1 ms
#     (every kind alike: the registration's p99 35.2 ms, the sign-in's 33.6, the save's 37.3, the
#     board read's 36.5, the board write's 37.6); before, 9,544 answered a second at p99 0.72 s.
#     Paced to 8,000 on a cluster left running: p99 25.8 to 28.6 ms. Not met (10,000 at p99 <=
#     20 ms): the cluster answers the 10,100 now, but with about a seventh of the machine to spare
#     its queues still reach 36 ms at the 99th percentile, and a run's p99 at 10,100 moves between
#     36 and 300 ms as the tables grow; confined to 12 of the 15 cores (the clients on the other 3)
#     it answers 9,684 a second.
#   chat fan-out over three nodes: p99 5.3 ms (5.5 ms across nodes), none refused. Redis stopped
#     10 s at 5,000 requests/s: 100% answered, none failed; every node stayed up.
# Where the time goes now, at 5,000 requests/s paced (utime and stime of each process over a
# run, three nodes): PostgreSQL about 0.53 ms of processor a request, the three nodes together
# 0.53 ms, HAProxy 0.17 ms, the load generator about 0.2 ms: some 1.4 ms a request on a machine
# also running a build, so 10,000 a second takes 14 of the 15 cores. Of PostgreSQL's own work
# (pg_stat_statements with nested statements): the registration's call 0.46 ms, the sign-in's
# 0.37, the save's 0.33 (their statements 0.25, 0.25 and 0.22 of it), the session look-up of
# every other request 0.03. Tried and not kept: the nodes' HTTP threads each on a context of their
# own (the nodes' processor time fell by a third at 5,000 a second, but at 10,100 a handler
# waiting on the database held up the other connections of its thread: 9,165 answered a second,
# p99 1.5 s), 8 threads instead of 16 on the shared context, fewer time-limit resets a request
# (neither measurably different).
#
# Figures (clang++ Release, loopback, 2026-12-31 05:55 to 05:58 UTC, the machine otherwise quiet:
# the one-minute load of 11 to 25 is the cluster's own runs), after a registration came to ask
# the database three times instead of six (the device id's two look-ups in one statement, a drawn
# id checked against outside accounts and other installs' devices inside the insert that takes
# it): registrations had made almost half of the mix's round trips. The same settings as below:
#   one node, 50 clients: SQLite 10,821 requests/s (p50 4.4 ms, p99 8.3 ms), PostgreSQL 9,957
#     (p50 4.8 ms, p99 8.1 ms): 92%. Met.
#   three nodes behind HAProxy, 150 clients as fast as they are answered: 9,905 requests/s, p50
#     13.3 ms, p99 43.6 ms; two more runs just before (the same cluster set-up, load 4 to 19):
#     10,619 and 11,172, p99 41.5 and 40.9 ms. Paced to 10,100: 9,544 answered a second, p99
#     0.72 s. Not met (10,000 at p99 <= 20 ms): with 150 closed-loop clients at about 10,000 a
#     second each waits 15 ms on average, and the machine, shared by the cluster, PostgreSQL,
#     HAProxy and the clients, has no room left to take the queue down.
#   chat fan-out over three nodes: p99 5.8 ms (6.2 ms across nodes), none refused. Redis stopped
#     10 s at 5,000 requests/s: 100% answered, none failed; every node stayed up.
#
# Figures (clang++ Release, loopback, 2026-12-31 05:17 to 05:20 UTC, one other build on the
# machine: one-minute load 2.9 at the start, 6 to 24 with the cluster's own runs), after a
# sign-in's prune of its player's sessions came to read them once (row_number() over the player's
# sessions instead of a NOT IN whose subquery ran again for each of the player's rows: under this
# mix it had been 70% of PostgreSQL's execution time, 1.38 ms a call, now 0.09 ms; the two prune
# tests run on both stores); board writes one request in ten, PostgreSQL durable (fsync=on
# synchronous_commit=on full_page_writes=on, shared_buffers=128MB, max_connections=400):
#   one node, 50 clients: SQLite 8,719 requests/s (p50 5.5 ms, p99 10.4 ms), PostgreSQL 8,025
#     (p50 6.0 ms, p99 10.6 ms): 92%. Met (>= 90%).
#   three nodes behind HAProxy, 150 clients as fast as they are answered: 8,667 requests/s, p50
#     14.4 ms, p99 54.3 ms (earlier this sitting, at load 5 to 15 with the old prune: 5,147 and
#     5,765, p99 64 to 72 ms). Paced to 10,100: 9,464 answered a second, p99 1.1 s. Not met
#     (>= 10,000 at p99 <= 20 ms).
#   chat fan-out over three nodes, 1,000 subscribers: 100,000 deliveries, none refused, p99 5.2 ms
#     (met). Redis stopped 10 s at 5,000 requests/s: 149,950 requests, none failed (100%
#     answered, p50 1.7 ms, p99 2.0 s: met); every node stayed up.
# Where the three nodes' time goes now: the machine's processor. Over a run (utime and stime of
# each process, 150 clients unpaced, 87,036 requests): PostgreSQL 0.54 ms of processor a request,
# the three nodes together 0.34 ms, HAProxy 0.11 ms, the load generator about 0.2 ms: some 1.2 ms
# a request, so 15 cores answer at most about 12,500 a second with nothing else running, and 150
# closed-loop clients then wait 150 / 12,500 s = 12 ms a request on average. Of PostgreSQL's
# processor 60% is the kernel's (perf: the loopback TCP and the wake-ups of each round trip), the
# statements' own execution 0.1 ms or less each (pg_stat_statements: the saves' prune 0.17 ms, the
# top 100 of the board 0.23 ms, everything else under 0.09 ms). What would cut it further is
# fewer round trips a request (a save is three: the session's look-up, the lock with the version
# check, the write with the commit).
#
# Figures (clang++ Release, loopback, 2026-12-31 01:05 to 02:01 UTC, this shared machine with five
# other engineers building: one-minute load 4 to 41 on 15 cores, about 2% idle during the
# three-node runs), the server before and after the store spoke libpq's pipeline mode (a
# transaction's BEGIN with its first statement, the writes that answer only success with the next
# read or the COMMIT, each statement's PREPARE with its first use: a save two round trips instead
# of six, a sign-in's session one instead of five), run by turns; board writes one request in ten,
# PostgreSQL durable (fsync=on synchronous_commit=on full_page_writes=on, shared_buffers=128MB,
# max_connections=400):
#   the closest pair, after at 01:57 then before at 01:59 (load 10 to 20 over both; the after
#     build with the idle-connection check, two reads that do not wait, before each round trip):
#     one node, 50 clients: after SQLite 8,558 requests/s, PostgreSQL 5,759 (p50 7.9 ms, p99
#     19.8 ms): 67%; before SQLite 7,489, PostgreSQL 4,938 (p50 9.4 ms, p99 20.5 ms): 66%.
#     three nodes, 150 clients as fast as they are answered: after 3,778 requests/s, p50 36.4 ms,
#     p99 102 ms (load 11 to 16); before 2,776, p50 48.7 ms, p99 133 ms (load 13 to 20). Paced to
#     10,100: after 3,106 a second, p99 6.9 s; before 2,482, p99 7.5 s. Chat fan-out p99: after
#     5.0 ms (5.1 ms across nodes, load 14 to 21), before 146 ms (156 ms, load 24 to 26). Redis
#     stopped 10 s: 100% answered both; after p50 1.7 ms, p99 2.0 s (load 14); before 3,025 a
#     second, p50 4.5 s, p99 13 s (load 24 to 42).
#   one node, 50 clients: before, at 01:05 (load 4 to 7): SQLite 7,629 requests/s, PostgreSQL
#     5,180 (p50 9.0 ms, p99 18.5 ms): 68%; at 01:40 (load 28 to 39): SQLite 5,726, PostgreSQL
#     4,642: 81%. After, at 01:12 (load 8 to 11): SQLite 7,359, PostgreSQL 3,790: 51%; at 01:38
#     (load 12 to 16): SQLite 5,704 (p50 8.5 ms, p99 15.9 ms), PostgreSQL 4,781 (p50 9.9 ms, p99
#     22.1 ms; saves p50 10.4 ms): 84%. Not met (>= 90%), and the two builds' figures lie inside the
#     machine's own swings: four alternated pairs of the PostgreSQL run alone (load 12 to 24) gave
#     before 4,254 / 3,431 / 4,584 / 5,622 and after 2,655 / 5,991 / 4,538 / 4,692 requests/s. One
#     client alone, alternated (load 15 to 18): a save p50 1.34 / 1.29 ms before, 1.03 / 0.99 ms
#     after; a sign-in 1.41 / 2.20 ms before, 1.32 / 1.08 ms after. With 50 clients the round trips
#     are not what bounds it: PostgreSQL's own execution is about 0.1 ms of each request
#     (pg_stat_statements: the session prune 0.11 ms, the session insert 0.08 ms, the rest below
#     0.07 ms), a flush of its log 0.15 ms (pg_test_fsync), and the rest is the wait for a core
#     of every process a request passes through (node, database backend, log writer), on a
#     machine the other builds keep busy.
#   three nodes behind HAProxy, 150 clients as fast as they are answered: before, 3,691 requests/s,
#     p50 38.7 ms, p99 100 ms (load 7 to 13), and 3,270, p99 108 ms (load 28 to 33); after, 2,342,
#     p99 151 ms (load 11 to 22), and 2,889, p50 48.5 ms, p99 126 ms (load 16 to 25). Paced to
#     10,100 requests/s: 1,959 to 3,106 answered a second, p99 6.9 to 7.6 s, either build. Not met
#     (>= 10,000, p99 <= 20 ms). Where the time goes (HAProxy at info level for one run): its
#     queue, connect and wait for a node's connection are 0 ms at p99; the whole latency is the
#     nodes' answer (Tr p50 38 ms, p99 123 ms), about 41 requests in a node at once. In
#     PostgreSQL at the same moment (pg_stat_activity, five samples): 29 to 39 of the 51
#     connections idle, 5 to 10 idle in a transaction waiting for their node's next statement, 8 to
#     9 waiting for the log's flush (WALWrite: commits sharing one flush), none on a row lock; the
#     pools are not used up and no hot row holds anyone. A node's profile (perf, 5 s) is flat: the
#     kernel's network and wake-ups, malloc, no function of ours above 1%. No node was marked down.
#   chat fan-out over three nodes, 1,000 subscribers: 100,000 deliveries, none refused; p99 191 ms
#     and 1.98 s before (load 14 to 17, 27 to 35), 10 ms and 215 ms after (load 19 to 25, 23 to
#     28); met only at the lowest load.
#   Redis stopped for 10 s under 5,000 requests/s: 100% answered in every run, none failed (met,
#     >= 90%); p99 2.1 s / 4.2 s before, 7.1 s / 4.0 s after, as the load was.
#
# Figures (clang++ Release, loopback, 2026-12-30 23:09 to 23:11 UTC, this shared machine with other
# engineers building and testing: one-minute load 10 before the runs, 12 to 22 during the one-node
# pair and the first three-node run, 22 to 31 after it), with the writes that wait together on the
# SQLite writer committed once, the I/O threads' contexts (a context per HTTP thread on SQLite
# alone, one context for all of them on PostgreSQL and with Redis, the rooms and the chat on a
# thread of their own) and the board's top rows kept encoded; board writes one request in ten,
# PostgreSQL durable (fsync=on synchronous_commit=on full_page_writes=on, shared_buffers=128MB,
# max_connections=400):
#   one node, 50 clients: SQLite 8,448 requests/s (p50 5.6 ms, p99 11.3 ms; board writes p99
#     11.2 ms); PostgreSQL 5,367 requests/s (p50 8.7 ms, p99 19.6 ms; board writes p99 19.4 ms):
#     64%, under the 90% wanted. The server as it stood, at 23:12 (load 20 to 24): SQLite 7,228,
#     PostgreSQL 4,899: 68%. The SQLite node gained more than the PostgreSQL one: its writes now
#     share commits, while PostgreSQL's (already through a pool of eight writing connections, each
#     keeping its statements prepared) still pay each transaction's round trips (a save: seven
#     statements, BEGIN and COMMIT among them, one round trip each) and a log flush per commit.
#   three nodes behind HAProxy, 150 clients as fast as they are answered: 3,261 requests/s, p50
#     43 ms, p99 109 ms (load 12 to 22); paced to 10,100 requests/s: 2,927 answered a second, p99
#     7.1 s (load 22 to 31). Before, at 23:12 (load 21 to 36): 2,998 requests/s, p99 123 ms; paced
#     2,600 a second, p99 7.4 s. Not met (>= 10,000 a second, p99 <= 20 ms): three nodes,
#     PostgreSQL, Redis, HAProxy and 150 client threads share what the other builds leave of 15
#     cores, and every kind of request waits alike.
#   chat fan-out over three nodes, 1,000 subscribers in 10 channels: 100,000 deliveries, none
#     refused; p99 4.2 ms over every arrival, 4.5 ms over the arrivals on another node (met; before
#     at load 25 to 34: 8.2 and 8.9 ms).
#   Redis stopped for 10 s under 5,000 requests/s: 149,846 requests answered in 30 s (4,991 a
#     second), none failed: 100% answered (met, >= 90%), p50 7.2 ms, p99 2.35 s; every node stayed
#     up. Before, at 23:12 (load 25 to 44): 100% answered, 3,741 a second, p50 3.8 s, p99 9.3 s.
#     With a context per HTTP thread on PostgreSQL as well (22:52, load 24 to 34), the handlers
#     that waited out Redis's time-out held up every connection of their thread: HAProxy's health
#     checks of all three nodes timed out, every node was marked down, and 5,514 requests failed
#     (95.9% answered); hence one shared context wherever a handler may wait on another process.
#
# Figures (clang++ Release, loopback, 2026-12-30 19:58 to 20:01 UTC, this shared machine with other
# engineers building and testing: one-minute load 15 before the runs, 18 to 31 during the three-node
# ones and 37 at the end, on 15 cores, so far from quiet), after the store's indexes, the one
# commit per session and the chat's fan-out ahead of its store; board writes one request in ten,
# PostgreSQL durable (fsync=on synchronous_commit=on full_page_writes=on, shared_buffers=128MB,
# max_connections=400). The nodes now run with --sign-ins-per-minute 0, as the one-node runs do: the
# mix signs each client in every fourth request, and the sign-in limit (10 a minute a player, counted
# over the nodes together) turned the three-node runs away with 429 at once.
#   one node, 50 clients: SQLite 4,907 requests/s (p50 9.8 ms, p99 19.5 ms; board writes p99 19.2 ms);
#     PostgreSQL 3,764 requests/s (p50 12.5 ms, p99 26.3 ms; board writes p99 30.5 ms): 77%, under
#     the 90% wanted. A run minutes before (load 13 to 14): SQLite 6,897, PostgreSQL 4,242: 62%.
#   three nodes behind HAProxy, 150 clients as fast as they are answered: 2,903 requests/s, p50
#     48 ms, p99 126 ms, every kind alike; paced to 10,100 requests/s: 2,921 answered a second, p99
#     7.1 s (the clients owe what could not be answered in time). Not met (>= 10,000 a second, p99
#     <= 20 ms): the machine was past its cores (load 18 to 31 over these runs, against 14 to 23 for
#     the 5,276 requests/s of 15:05).
#   chat fan-out over three nodes, 1,000 subscribers in 10 channels: 100,000 deliveries, none
#     refused; p99 9.5 ms over every arrival, 10.1 ms over the arrivals on another node (met).
#   Redis stopped for 10 s under 5,000 requests/s: 143,544 requests answered in 30 s (4,780 a
#     second), none failed: 100% answered (met, >= 90%); p50 774 ms, p99 4.6 s at load 25 to 37
#     (the paced clients owe the requests due while the first calls of the stop waited out Redis's
#     time-out).
#
# Figures (g++ Release, loopback, 2026-12-30 15:05 to 15:08 UTC, this shared machine with other
# engineers building: one-minute load 12 to 14 before the runs, 20 to 29 at their ends, on 15
# cores, so far from quiet), board writes one request in ten, PostgreSQL durable (fsync=on
# synchronous_commit=on full_page_writes=on, shared_buffers=128MB, max_connections=400):
#   one node, 50 clients: SQLite 9,694 requests/s (p50 5.0 ms, p99 8.3 ms; board writes p99 9.1 ms);
#     PostgreSQL 6,588 requests/s (p50 7.1 ms, p99 15.6 ms; board writes p99 18.7 ms): 68%, under
#     the 90% wanted. A run at 14:50 UTC (load 13.5 to 16.9): SQLite 6,206,
#     PostgreSQL 6,472: 104%. The ratio swings with what else the machine runs; SQLite's WAL
#     commits with synchronous=NORMAL flush to the disk at checkpoints, PostgreSQL's at each
#     commit, so the durable one pays a flush per write that the file does not.
#   three nodes behind HAProxy, 150 clients as fast as they are answered: 5,276 requests/s, p50
#     22 ms, p99 93 ms, every kind alike (board reads p50 24 ms, board writes 21 ms, saves 22 ms,
#     sign-ins 20 ms): the time goes in waiting to be scheduled on a machine already past its cores
#     (load 14 to 23), not in the boards. No node was marked down, and no board write made any node
#     read its board again (each node reads the written record by its key).
#   the same paced to 10,100 requests/s: 7,273 answered a second, p99 3.0 s (the clients owe what
#     the cluster could not answer in time): not met (>= 10,000 a second, p99 <= 20 ms), on this
#     machine at this load; to be measured again on a quiet one.
#   chat fan-out over three nodes, 1,000 subscribers in 10 channels: 100,000 deliveries, none
#     refused; p99 5.2 ms over every arrival, 5.2 ms over the arrivals on another node (met).
#   Redis stopped for 10 s under 5,000 requests/s: 149,965 requests answered in 30 s (4,998 a
#     second), none failed: 100% answered (met, >= 90%); p50 2.6 ms, p99 2.25 s (the requests of
#     the first second of the stop wait out Redis's 1 s time-out, then every call without Redis
#     fails at once until it answers again). Each node said in its log that Redis did not answer,
#     that it answered again, and how many board writes it told the others once it did (150 a node:
#     each client's record once).
#
# Earlier figures, before the board writes were in the mix and on PostgreSQL with fsync,
# synchronous_commit and full_page_writes off (kept for comparison; not durable):
#
# Figures (g++ Release, loopback, 2026-12-30 04:06 to 04:11 UTC, the machine otherwise idle: one-
# minute load 1.7 to 2.8 before each run, 5 to 13 at its end, the benchmark itself), as below:
#   one node, 50 clients: SQLite 11,482 requests/s (p50 4.2 ms, p99 7.6 ms); PostgreSQL 14,536
#     (p50 3.3 ms, p99 5.6 ms): 127%; met.
#   three nodes, 150 clients paced to 10,100 requests/s: 10,087 answered a second, p50 3.2 ms,
#     p99 12.3 ms (each kind's p99 9.6 to 14.6 ms); met (>= 10,000, <= 20 ms).
#   the same as fast as they are answered: 17,413 requests/s, p50 7.8 ms, p99 22.9 ms.
#   chat fan-out: p99 4.9 ms over every arrival, 5.0 ms over the arrivals on another node; met.
#
# Figures (g++ Release, loopback, 2026-12-30 03:41 to 03:47 UTC, the machine otherwise idle: one-
# minute load 1.7 to 2.3 before the three-node runs, 8 to 15 at their end, the benchmark itself),
# writes through a pool of connections on PostgreSQL, two I/O threads a core (16) on PostgreSQL,
# PostgreSQL with 128 MB of page cache, every client reading the board once before the timed part:
#   one node, 50 clients: SQLite 8,346 requests/s (p50 5.8 ms, p99 11.6 ms); PostgreSQL 15,733
#     requests/s (p50 3.1 ms, p99 5.2 ms): 189%; met (>= 60%).
#   three nodes behind HAProxy, 150 clients paced to 10,000 requests/s together: 9,988 answered a
#     second (each client's last turn falls past the window), p50 3.6 ms, p99 14.2 ms (each kind's
#     p99 11 to 17 ms), latencies counted from when each request was due; met (>= 10,000, <= 20 ms).
#     An earlier run on a small board: p50 3.9 ms, p99 15.7 ms.
#   the same 150 clients as fast as they are answered: 13,115 requests/s, p50 10.4 ms, p99 30 ms:
#     the most the machine answers. About 12 of the 15 cores are then busy (PostgreSQL 4.5, the
#     nodes 3.5, the client threads 1.9, HAProxy 1.1), every request waits to be scheduled and
#     every kind waits alike (p99 25 to 35 ms); 3 to 16 threads a node, pools of 16 connections and
#     HAProxy's leastconn did no better.
#   chat fan-out over three nodes, 1,000 subscribers in 10 channels: 100,000 deliveries, none
#     refused; p99 6.9 ms over every arrival, 7.7 ms over the arrivals on another node (met).
#   Without the board read before the timed part, the paced run's p99 was 785 ms: the clients'
#     own records, posted just before, make each node read its 100,000 board rows again at its
#     first board read (under a second), and the paced clients owe every request due meanwhile.
#
# Figures (g++ Release, loopback, 2026-12-29 21:42 to 21:47 UTC, this shared machine with eight
# other engineers compiling: one-minute load 34 to 39 on 15 cores, so far from quiet):
#   one node, 50 clients: SQLite 2,256 requests/s (p50 21 ms, p99 44 ms); PostgreSQL 1,134
#     requests/s (p50 42 ms, p99 87 ms): 50%, under the 60% wanted. Every kind of request waits
#     alike (board read, save, sign-in, registration 20 to 22 ms at the median on SQLite, 40 to
#     45 ms on PostgreSQL): the time goes in being scheduled, twice as many processes per request
#     on PostgreSQL (the server and a database backend).
#   three nodes behind HAProxy, 150 clients: 2,969 requests/s, p50 38 ms, p99 288 ms; far under
#     the 10,000 requests/s and p99 20 ms wanted, with 150 load threads, three nodes, PostgreSQL,
#     Redis and HAProxy sharing what the load of 36 leaves of 15 cores.
#   chat fan-out over three nodes, 1,000 subscribers in 10 channels: 100,000 deliveries in 25 s,
#     none refused; p50 3.1 ms, p99 10.3 ms over every arrival, p99 10.7 ms over the arrivals on
#     another node than the sender's (wanted: p99 <= 100 ms; met).
#   The two rate figures need measuring again on a quiet machine.
#
# Figures (g++ Release, loopback, 2026-12-29 22:40 to 22:43 UTC, the machine otherwise idle:
# one-minute load 2 to 5.5 on 15 cores, the benchmark itself):
#   one node, 50 clients: SQLite 9,200 requests/s (p50 5.3 ms, p99 8.0 ms); PostgreSQL 2,584
#     requests/s (p50 19 ms, p99 33 ms): 28%, under the 60% wanted. Every kind of request waits
#     alike (19 to 21 ms at the median on PostgreSQL): each node sends every write through its one
#     writer connection, one round trip per statement and a commit that waits for PostgreSQL's
#     log flush, so the node's writes are one at a time; SQLite's writer commits in-process.
#   three nodes behind HAProxy, 150 clients: 6,902 requests/s, p50 20 ms, p99 47 ms; under the
#     10,000 requests/s and p99 20 ms wanted: three writers, one per node, each as above.
#   chat fan-out over three nodes, 1,000 subscribers in 10 channels: 100,000 deliveries in 25 s,
#     none refused; p50 3.1 ms, p99 4.4 ms over every arrival and over the arrivals on another
#     node than the sender's (wanted: p99 <= 100 ms; met).
# Again on a quiet machine at the end (2026-12-31 03:10-03:14 UTC, clang Release, the pipelined
# store, nothing else running: one-minute load 0.7 before the single-node runs, 2.6 rising to 18
# with the three nodes' own runs; PostgreSQL fsync=on synchronous_commit=on full_page_writes=on
# max_connections=400 shared_buffers=128MB):
#   one node at 50 clients: SQLite 9,614 req/s (p99 8.2 ms), PostgreSQL 8,305 (p99 9.5 ms) = 86%
#     (wanted >= 90%: not met, short by 4 points).
#   three nodes, 150 clients, unpaced: 3,689 req/s, p50 37.6 ms, p99 99.5 ms; paced to 10,100/s:
#     3,183 answered a second (wanted 10,000 at p99 <= 20 ms: not met).
#   chat fan-out across the nodes: 100,000 deliveries, none refused, p50 4.3 ms, p99 5.6 ms.
#   Redis stopped 10 s in a paced run of 30 s at 5,000/s: 149,951 requests, 0 failed (100%), p99
#     2.0 s; the balancer took node c out for a moment during the stop and back.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
server=$build/voidrush-server
front=$build/bench_front_bench
fanout=$build/bench_nodes_bench
for exe in "$server" "$front" "$fanout"; do
  [ -x "$exe" ] || { echo "missing $exe (build it first; see the top of $0)" >&2; exit 2; }
done
command -v haproxy >/dev/null || { echo "haproxy is not installed (scripts/deps installs it)" >&2; exit 2; }

work=$(mktemp -d /tmp/voidrush-nodes-figures.XXXXXX)
# PostgreSQL runs as an unprivileged user when this runs as root: it must reach its folder.
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  bash "$root/tests/support/redis_server.sh" stop "$work/redis" >/dev/null 2>&1 || true
  bash "$root/tests/support/pg_cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'; }
ready_port() {  # ready_port FILE KEY: the port of the listener the node's ready file names
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]].rsplit(":", 1)[1].split("/")[0])' "$1" "$2"
}
wait_file() {
  for _ in $(seq 1 600); do [ -s "$1" ] && return 0; sleep 0.1; done
  echo "timed out waiting for $1" >&2
  return 1
}

echo "== load before: $(load) (one, five, fifteen minutes; $(nproc) cores)"
# PostgreSQL's own default page cache (the tests' clusters keep 32 MB), and its durable defaults:
# every commit flushed to the disk (fsync, synchronous_commit and full_page_writes on), unless
# $VOIDRUSH_PG_DURABLE=0. The write-ahead log sized as for a server under this load (docs/deploy.md):
# room for 8 GB between checkpoints, a checkpoint every 15 minutes, 2 GB of old segments kept for
# reuse ($VOIDRUSH_PG_MAX_WAL_SIZE, $VOIDRUSH_PG_CHECKPOINT_TIMEOUT, $VOIDRUSH_PG_MIN_WAL_SIZE).
VOIDRUSH_PG_DURABLE=${VOIDRUSH_PG_DURABLE:-1} VOIDRUSH_PG_SHARED_BUFFERS=${VOIDRUSH_PG_SHARED_BUFFERS:-128MB} \
  VOIDRUSH_PG_MAX_WAL_SIZE=${VOIDRUSH_PG_MAX_WAL_SIZE:-8GB} VOIDRUSH_PG_MIN_WAL_SIZE=${VOIDRUSH_PG_MIN_WAL_SIZE:-2GB} \
  VOIDRUSH_PG_CHECKPOINT_TIMEOUT=${VOIDRUSH_PG_CHECKPOINT_TIMEOUT:-15min} \
  bash "$root/tests/support/pg_cluster.sh" start "$work/pg"
bash "$root/tests/support/redis_server.sh" start "$work/redis"
for part in pg redis; do
  if [ -f "$work/$part/skip" ]; then cat "$work/$part/skip" >&2; exit 2; fi
done
pg=$(cat "$work/pg/url")
redis=$(cat "$work/redis/url")
settings="PostgreSQL $(cat "$work/pg/settings")"
# The game posts its board record once a round: one request in ten of a playing client's.
export VOIDRUSH_FRONT_BOARD_WRITES=${VOIDRUSH_FRONT_BOARD_WRITES:-10}
echo "== $settings; one request in $VOIDRUSH_FRONT_BOARD_WRITES of each client a board write"

if [ -z "${VOIDRUSH_NODES_ONLY:-}" ]; then
echo "== one node, 50 clients: SQLite, then PostgreSQL"
"$front" --benchmark_filter='BM_FrontMixedFiftyClients' --benchmark_counters_tabular=true | tee "$work/sqlite.txt"
echo "== ($settings)"
VOIDRUSH_FRONT_STORE=$pg "$front" --benchmark_filter='BM_FrontMixedFiftyClients' --benchmark_counters_tabular=true | tee "$work/pg.txt"
python3 - "$work/sqlite.txt" "$work/pg.txt" <<'EOF'
import re, sys
def rate(path):
    # The tabular counters: a header line naming the columns and the run's line under it.
    lines = [l.split() for l in open(path) if l.strip()]
    for i, l in enumerate(lines):
        if "requests_per_s" in l:
            head, row = l, next(r for r in lines[i + 1:] if r and r[0].startswith("BM_"))
            value = row[len(row) - len(head) + head.index("requests_per_s")]
            m = re.match(r"([0-9.]+)([kM]?)", value)
            return float(m.group(1)) * {"": 1, "k": 1e3, "M": 1e6}[m.group(2)]
    return None
lite, pg = rate(sys.argv[1]), rate(sys.argv[2])
if lite and pg:
    print(f"== PostgreSQL / SQLite at 50 clients: {pg:.0f} / {lite:.0f} requests/s = {100 * pg / lite:.0f}% (wanted >= 90%)")
EOF
fi

# A database that has been running reuses the log's old segments after each checkpoint (up to
# min_wal_size of them); a new one makes each 16 MB segment anew, zero-filled and flushed while
# every commit waits (some 70 ms on this machine's disk, one every 2 to 3 s at 10,000 requests/s,
# and the p99 with them). So the log's room is made once here, as a running database has it: one
# small record and a switch to the next segment, 128 times (2 GB), then a checkpoint that keeps
# them for reuse.
psql_bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)/psql"
"$psql_bin" "$pg" -qAt -c "DO \$\$ BEGIN FOR i IN 1..128 LOOP PERFORM pg_logical_emit_message(false, 'voidrush', 'room');
  PERFORM pg_switch_wal(); END LOOP; END \$\$" -c "CHECKPOINT" >/dev/null
echo "== three nodes behind HAProxy on one PostgreSQL and one Redis"
lb_http=$(free_port)
lb_ws=$(free_port)
nodes_env=()
fanout_nodes=()
for name in a b c; do
  mkdir -p "$work/node-$name"
  "$server" --store "$pg" --pubsub "$redis" --node "$name" ${VOIDRUSH_NODE_THREADS:+--threads "$VOIDRUSH_NODE_THREADS"} --public-http "http://127.0.0.1:$lb_http" \
    --public-ws "ws://127.0.0.1:$lb_ws/node/$name" --max-connections-per-address 4096 --sign-ins-per-minute 0 \
    --ready-file "$work/node-$name/ready.json" >"$work/node-$name/log" 2>&1 &
  pids+=($!)
  wait_file "$work/node-$name/ready.json"
  http=$(ready_port "$work/node-$name/ready.json" http)
  ws=$(ready_port "$work/node-$name/ready.json" ws)
  upper=$(echo "$name" | tr a-z A-Z)
  nodes_env+=("VOIDRUSH_NODE_${upper}_HTTP=127.0.0.1:$http" "VOIDRUSH_NODE_${upper}_WS=127.0.0.1:$ws")
  fanout_nodes+=("$http:$ws")
done
# The repository's two-node configuration with node c added the way its head says.
sed -e '/^    server b "\${VOIDRUSH_NODE_B_HTTP}"/a\    server c "${VOIDRUSH_NODE_C_HTTP}" check inter 500ms fall 2 rise 2' \
    -e '/^backend ws_any/,/^$/ s/^    server b "\${VOIDRUSH_NODE_B_WS}".*/&\n    server c "${VOIDRUSH_NODE_C_WS}" check inter 500ms fall 2 rise 2/' \
    -e 's/^    acl to_b path_beg \/node\/b\//&\n    acl to_c path_beg \/node\/c\//' \
    -e 's/^    use_backend ws_b if to_b/&\n    use_backend ws_c if to_c/' \
    "$root/deploy/haproxy/voidrush.cfg" >"$work/haproxy.cfg"
cat >>"$work/haproxy.cfg" <<'EOF'

backend ws_c
    http-request replace-path /node/c(/.*) \1
    server c "${VOIDRUSH_NODE_C_WS}" check inter 500ms fall 2 rise 2
EOF
env VOIDRUSH_LB_HTTP="127.0.0.1:$lb_http" VOIDRUSH_LB_WS="127.0.0.1:$lb_ws" "${nodes_env[@]}" \
  haproxy -db -f "$work/haproxy.cfg" >"$work/haproxy.log" 2>&1 &
pids+=($!)
lb_up=0
for _ in $(seq 1 100); do
  python3 -c 'import sys, urllib.request; urllib.request.urlopen("http://127.0.0.1:" + sys.argv[1] + "/", timeout=1)' "$lb_http" \
    2>/dev/null && { lb_up=1; break; }
  sleep 0.1
done
# A balancer that never answered (its port taken between choosing it and binding it, say) makes
# every mixed run fail at its first request: say why and stop instead.
if [ "$lb_up" != 1 ]; then
  echo "HAProxy did not answer on 127.0.0.1:$lb_http within 10 s:" >&2
  tail -n 5 "$work/haproxy.log" >&2
  exit 1
fi

echo "== 150 clients through the balancer (load $(load); $settings)"
VOIDRUSH_FRONT_TARGET=$lb_http VOIDRUSH_FRONT_CLIENTS=150 "$front" --benchmark_filter='BM_FrontMixedAtTarget' \
  --benchmark_counters_tabular=true
echo "== 150 clients through the balancer, paced to ${VOIDRUSH_FRONT_RATE:-10100} requests/s in all (load $(load); $settings)"
VOIDRUSH_FRONT_TARGET=$lb_http VOIDRUSH_FRONT_CLIENTS=150 VOIDRUSH_FRONT_RATE=${VOIDRUSH_FRONT_RATE:-10100} "$front" \
  --benchmark_filter='BM_FrontMixedAtTarget' --benchmark_counters_tabular=true
echo "== chat fan-out over the three nodes, 1,000 subscribers (load $(load))"
VOIDRUSH_NODES=$(IFS=,; echo "${fanout_nodes[*]}") "$fanout" --benchmark_counters_tabular=true
# Redis stopped (SIGSTOP: it hangs, the harder case for a client) for 10 s in the middle of a paced
# run of 30 s; each failed request is counted and the client goes on.
outage_rate=${VOIDRUSH_OUTAGE_RATE:-5000}
echo "== 150 clients paced to $outage_rate requests/s, Redis stopped for 10 s from the 10th second (load $(load); $settings)"
redis_pid=$(cat "$work/redis/redis.pid")
( sleep 12; kill -STOP "$redis_pid"; echo "== redis stopped at $(date -u +%T)"; sleep 10; kill -CONT "$redis_pid"; \
  echo "== redis goes on at $(date -u +%T)" ) &
stopper=$!
VOIDRUSH_FRONT_TARGET=$lb_http VOIDRUSH_FRONT_CLIENTS=150 VOIDRUSH_FRONT_RATE=$outage_rate VOIDRUSH_FRONT_SECONDS=30 \
  VOIDRUSH_FRONT_KEEP_GOING=1 "$front" --benchmark_filter='BM_FrontMixedAtTarget' --benchmark_counters_tabular=true
wait "$stopper" || true
kill -CONT "$redis_pid" 2>/dev/null || true
for name in a b c; do grep -h 'pubsub\|boards:\|chat:' "$work/node-$name/log" | sed "s/^/   node $name: /" | head -n 6 || true; done
echo "== load after: $(load)"
# A node the balancer took out of service for a moment stalls every request sent its way.
grep -h "is DOWN\|is UP" "$work/haproxy.log" | sed 's/^/haproxy: /' || echo "haproxy: every node stayed up"
