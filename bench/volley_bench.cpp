// Bullet-hell scale in a real round: ship 1 at its highest weapon level in super mode fires its
// full volley into 50 enemies holding formation, while N enemy bullets from the pool fall in a
// downward spread from the top half of the screen, topped up every frame so that exactly N are
// alive at the end of each frame (one that leaves the play field or hits the ship is replaced at
// once, from the same pool).
//
// Everything is the game's own: the "Level" scene with its round controller, the ship from the
// profile (ship 1), the "EnemyNew" enemies released from the shared pool the way a wave releases
// them (their record applied, flown to a formation slot along a path), the "BullEnemy" shots from
// the same pool. Only the level's one wave is the benchmark's (50 enemies whose hit points outlast
// the run), and the ship is kept from dying and from overheating; a tap on the ship opens its
// guns, as the player's first touch does.
//
//   BM_Volley/<N>   median and 99th-percentile frame (the top-up included), their ratio, the same
//                   in the thread's own processor time (cpu_*: on a shared machine the wall clock
//                   also counts the time the benchmark was not running), heap allocations inside
//                   the frames, and what the volley did (the formation's damage per frame,
//                   player bullets in the air at the end, enemy shots lost on the ship) so that a
//                   cheap frame cannot hide a scene that stopped fighting.
//                   N = 0 is the volley alone. The quiet round's frame is BM_QuietRound in
//                   scale_bench.
//
// Goals: 5,000 shots cost at most 2.5 times the 2,000 figure; p99 at most 4 ms at 5,000 and 8 ms
// at 10,000; no heap allocation in a frame; the boss fight's frame (BM_BossFightBusiestPhase in
// bosses_bench) no slower.
//
// Figures, 2026-12-30 15:05 UTC (clang Release, 15 cores shared with other builds; one-minute load
// 12.1 to 14.5, 28 for the boss fight), the tree before and after run by turns in one sitting
// (median / p99 in ms; cpu_* read the same within 1%; hits and damage identical in every run):
//   N        before (4 runs)                            after (5 runs)
//   2000     0.87-0.88 / 1.37-1.50                      0.52-0.54 / 0.66-1.04
//   5000     2.95-3.15 / 4.0-5.5   (3.4-3.6 times)      1.57-1.62 / 2.0-3.6  (2.95-3.07 times;
//                                                        one run 2.57 / 3.3)
//   10000    8.3-10.0  / 12.2-16.1                      3.8-4.9   / 5.0-7.4  (one run 8.5)
//   allocations per frame 0.017 (one a second)         0
//   the boss fight: 295 / 788 us, 303 / 769 us          281 / 709 us, 286 / 723 us
// Met: p99 at 5,000, no allocation, the boss fight no slower, and p99 at 10,000 in four runs of
// five. Not met: the ratio, about 3 against 2.5 (2.75 at load 7.6 in an earlier run of part of
// this): what is left grows with the cache the machine's other work leaves (see below).
//
// Again 2026-12-30 17:42 UTC (clang Release, the machine quiet: one-minute load 0.7 falling from a
// test run), after a frame's newly begun contact pairs came to be delivered in the order of their
// sides' ids (two runs): 2000 0.55-0.56 / 0.71-0.73; 5000 1.60-1.68 / 2.04-2.15 (2.8-3.0 times);
// 10000 4.4-5.1 / 5.8-6.5; allocations per frame 0 (a stable sort there took a buffer from the
// heap every frame: 0.6-1.0 allocations a frame, caught here and replaced by a plain sort).
// Met: p99 at 5,000 and 10,000, no allocation. Not met: the ratio, still about 3 against 2.5.
//
// Again 2026-12-30 19:35 UTC (clang Release, 15 cores shared with other builds: one-minute load
// 10.4 to 11.4 throughout), the tree before and after run by turns in one sitting, three runs
// each, after the physics registries came to keep their colliders and bodies in the order they
// were made (median / p99 in ms; hits and damage identical in every run, allocations 0):
//   N        before                                      after
//   2000     0.53-0.55 / 0.84-1.01                       0.53-0.54 / 0.66-0.80
//   5000     1.43-1.55 / 1.83-2.56 (2.63-2.90 times)     1.33-1.38 / 1.87-2.23 (2.51-2.57 times;
//                                                        p99 2.74-2.81 times)
//   10000    3.47-3.98 / 4.68-7.39                       2.90-3.10 / 4.19-5.32
//   the boss fight (BM_BossFightBusiestPhase, after only): 96 / 185 us at load 11.7
// Met: p99 at 5,000 and 10,000, no allocation; the 5,000 median is now 2.5 times the 2,000 one.
// Not met: the p99s, 2.7 to 2.8 times (at this load the p99 of one run moves by a third).
// Again on a quiet machine (2026-12-30 20:53 UTC, clang Release, nothing else running, one-minute
// load 3.8 falling to 3.0 with the runs themselves), three runs (median / p99 in ms, allocations 0):
//   2000     0.52-0.55 / 0.68-0.90
//   5000     1.39-1.41 / 1.74-1.82   (medians 2.54-2.66 times, p99s 1.9-2.7 times the 2,000 figure)
//   10000    3.53-3.71 / 5.19-6.77
// Met: p99 at 5,000 (<= 4 ms) and 10,000 (<= 8 ms), no allocation. Not met: at most 2.5 times,
// by a little (2.54 at best).
// Again 2026-12-30 22:59-23:01 UTC (clang Release, 15 cores shared with six other builds and this
// tree's own test run: one-minute load 16.7 falling to 11.0), the tree before and after run by
// turns in one sitting, pinned to one core (taskset -c 14), eight runs each (median / p99 in ms;
// hits and damage identical in every run, allocations 0):
//   N        before                                    after
//   2000     0.52-0.56 / 0.65-0.76                     0.51-0.52 / 0.65-0.78
//   5000     1.34-1.48 / 1.63-2.13 (2.50-2.78 times,   1.29-1.50 / 1.59-2.27 (2.48-2.90 times,
//                                   median 2.56)                              median 2.53; seven
//                                                                             of eight 2.48-2.56)
//   10000    3.01-3.48 / 4.07-5.41                     2.81-3.55 / 3.78-6.16
//   the boss fight (BM_BossFightBusiestPhase, eleven runs each, by turns): medians 95-112 us
//   before, 101-108 us after; p99 187-452 us before, 197-458 us after (the same within noise)
// At this load one run's 5,000 median moves by a sixth, more than the change being measured, so
// the same trees also ran under valgrind's cache simulator (cachegrind, its last level set to
// 8 MB: about this process's share of the 32 MB one on a busy machine), which no other work on
// the machine disturbs. Per shot and frame (a run less the run with no shots, over the 1,140
// frames with shots in them):
//                          instructions    first-level misses    last-level misses
//   before, 2000 / 5000    2,031 / 2,031   39.0 / 38.9           0.05 / 5.27
//   after,  2000 / 5000    2,030 / 2,030   31.1 / 31.0           0.06 / 2.65
// The work per shot is the same at both sizes: what grows faster than the shots is the memory
// they keep waiting on once their blocks no longer fit the last level. After this change a frame
// reads a fifth fewer blocks per shot, and past the last level half as many.
// Mended, behaviour unchanged (the pairing checks play seeded rounds both ways, event for event):
//   - A parked shot the game moves by its transform alone no longer hands its pose to its Box2D
//     body every frame: the pose waits beside its registry slot (with the rotation Box2D would
//     compute from it), the grid places the shot from there, and the body is handed the latest
//     pose the moment anything else reads or changes it. Those bodies move between the two Box2D
//     worlds as shots come and go, so their blocks lie in no order at all; the frame read each
//     one twice.
//   - A parked body under its own object's one collider is synced when the colliders' walk
//     visits that collider, which reads the body's component and transform anyway: the bodies'
//     walk no longer reads every shot's component and transform a second time.
//   - The colliders' walk finds each collider's transform beside its slot: no wait on the game
//     object first (the object -> transform chase).
//   - A collider's first shape lives in its shape list's own block: one block fewer per shot.
//   - The end of the frame looks up, by the order kept beside each entry, only the components
//     that left a phase list (disabled, deactivated, destroyed) instead of reading every listed
//     component and its object (each shot sits in three lists) to find them.
// Met: p99 at 5,000 and 10,000, no allocation. The ratio: at or just over 2.5 in seven runs of
// eight at this load (2.56 before in the same sitting); not shown to be under it on a quiet
// machine. What is left above linear: the frame still reads about eight blocks of each shot (its
// object, transform, body component, collider, shape list and update component, in two walks,
// plus the object table for its handles), each in its own place in the heap; only packing a
// shot's hot fields together would take the rest.
// Again on a quiet machine with all of the above in (2026-12-31 00:13-00:15 UTC, clang Release,
// nothing else running, one-minute load 2.6 falling to 1.4), six runs pinned to one core
// (taskset -c 10) and three unpinned (median / p99 in ms, allocations 0):
//   2000     0.51-0.54 / 0.67-0.91   (one unpinned run 0.85 / 1.20)
//   5000     1.38-1.60 / 1.93-3.12   (medians 2.62-3.02 times the 2,000 figure of the same run)
//   10000    3.85-4.23 / 5.55-7.44   (one unpinned run 3.30 / 8.78)
// Met: p99 at 5,000 (<= 4 ms), no allocation; p99 at 10,000 in eight runs of nine. Not met: the
// ratio, 2.6 to 3.0 here, where the loaded runs above read 2.48 to 2.56: on this virtual machine
// a run's 5,000 median moves by a sixth between runs, so the change is not shown by wall time.
// What grew faster than the shots: the registries' swap-on-remove order. Every shot that went
// back to its pool moved the last entry into its slot, and a shot that came out again went to
// the end, so within seconds of a busy round the frame's two walks over every body and collider
// visited them in an order unrelated to where their blocks lie: each visit a fresh miss, and past
// a few thousand shots a fresh page too. Perf, 2,000 against 5,000 shots (samples of each
// function, a linear cost being 2.5 times): the physics frame's own walks 3.2 times, the
// colliders' sync 3.9, the grid's gather 3.05 and the shapes' boxes 3.9 before; 3.46 (its own
// prefetching loop only), 2.98, 2.58 and 2.97 after (the whole run 2.57 times). Walking
// further ahead (24 and 32 entries instead of 12) bought nothing. What is left above linear: the
// frame's walks still wait on each shot's game object for its transform (reached through it),
// and the world's per-frame sweep of its phase lists (3.1 times) reads every listed component
// and its object.
// Again 2026-12-31 01:05-02:07 UTC (clang Release, 15 cores shared with five other builds:
// one-minute load 2.4 at the start, 7 to 21 during the runs), first where the rest of the
// superlinear cost lies. Perf, 2,000 against 5,000 shots (samples over the whole run, whose
// own total grew 3.4 times; a linear cost 2.5): the physics frame's walk 7.8 times, the bodies'
// sync 8.1, the colliders' sync 6.4, the transforms' rotation 6.4, the handles' look-up 5.9, the
// grid's gather 4.95, the world's frame 4.4; the work itself linear (the grid's pairing 2.8,
// the quaternion arithmetic 2.5, the angles 2.4, the circles' boxes 2.6, the shots' own Update
// 3.0). Cachegrind (per shot and frame, less the run with no shots, over 1,140 frames): the
// instructions per shot are the same at both sizes; in a 512 KB cache (this core's second
// level) 27.0 misses at 2,000 and 27.4 at 5,000, so both sizes miss it alike and it is not the
// knee; with the last level at 8 MB 0.06 and 2.70, at 16 MB 5,000 shots 0.05, at 4 MB 2,000
// shots 0.47. A frame reads about 1.7 KB of each shot: 2,000 shots are 3.5 MB, 5,000 about 9,
// which a last-level share of 8 MB (a busy machine's) no longer holds and 16 MB does. Ruled out,
// before/after by turns: huge pages (glibc.malloc.hugetlb=1 put 28 MB of the heap in 2 MB pages;
// 5,000/2,000 ratios 2.70-2.84 against 2.59-2.68 without, four runs each at load 8 to 13: not the
// TLB), and laying every block end to end in the order made with nothing reused (a bump
// allocator in place of malloc: last-level misses at 5,000 down only 5%, 15.6 to 14.8 million):
// the excess is the lines each shot's frame reads, not the gaps between its blocks, so a slab
// for objects and components would buy little.
// Mended, behaviour unchanged (hits, damage and shots spawned identical in every run; the
// trigger pairings and seeded rounds play as before):
//   - The colliders' walk reads each collider's object from beside its slot, and knows a shot on
//     its own parked body from the body's slot: neither the collider's first line nor the body's
//     (their object pointers, and nothing else the frame needs) is read any more, and the walk
//     asks ahead for the lines it does read (the collider's own fields, the object's layer and
//     interest, the body's fields) instead of those first lines.
//   - A shot's one circle waits beside its collider's slot (refreshed wherever its shape list
//     changes): the grid places the shot without reading the shape list.
// Cachegrind after, per shot and frame at 5,000 (8 MB last level): last-level misses 2.70 before,
// 1.06 after the first, 0.40 after both (15.6, 6.2 and 2.5 million in all); first-level misses
// 31.0 to 26.8 at both sizes; at 10,000 last-level misses 20.3 to 13.7. The boss fight
// (BM_BossFightBusiestPhase under cachegrind): instructions 3.671 to 3.651 billion, first-level
// misses 87.0 to 85.3 million, last-level the same (wall clock, three runs each by turns at load
// 10.9: medians 98-147 us before, 98-164 us after, the same within noise). Wall clock, pinned
// (taskset -c 9), the tree before and after by turns, four runs each at load 7.0 to 7.4 (median /
// p99 in ms, allocations 0):
//   N        before                                     after
//   2000     0.52-0.56 / 0.68-1.00                      0.51-0.59 / 0.71-1.04
//   5000     1.38-2.17 / 1.77-3.63 (2.55-3.89 times)    1.27-1.48 / 1.99-2.75 (2.49-2.64 times)
//   10000    3.52-4.14 / 5.26-7.76                      3.20-3.73 / 4.41-5.86
// Six more pairs by turns at load 6.0 to 6.3 (median / p99 in ms):
//   2000     0.50-0.52 / 0.63-0.96                      0.47-0.49 / 0.60-0.86
//   5000     1.25-1.28 / 1.50-1.96 (2.44-2.51 times)    1.18-1.21 / 1.44-1.84 (2.44-2.54 times)
// Both sizes are 5 to 6% faster; the wall clock's ratio moves with the machine's load more than
// with the change (at load 6 the tree before was at 2.5 too).
// Met: p99 at 5,000 and 10,000, no allocation, the boss fight no slower; the ratio 2.44-2.54
// (median of the runs 2.49) at load 6 and 2.49-2.64 at load 7; not yet measured on a quiet
// machine (earlier quiet runs read higher ratios than loaded ones). What a
// frame still reads of each shot: its object, transform, collider (three lines), body (three) and
// update component, and its handle's slot twice (the shot's Update reaches its transform through a
// handle, and the top-up's SpawnedCount resolves every spawned copy's handle every frame); the
// next step is the transforms' poses and the parked bodies' state in arrays beside the slots.
// Where the time went (perf, 2,000 against 5,000 shots: samples of each function, a linear cost
// being 2.5 times): the work itself grew linearly (the trigger grid's cells, walks and tests 2.4
// times, pairs 2.5, the transforms' arithmetic 2.3 to 2.7), and so did the pool, the pair lists
// and the phase lists; nothing is sorted for drawing in a headless frame. What grew faster were
// the first reads of each shot's blocks of the heap, in the physics frame's walks over every body
// and collider: the collider's shape list 17 times, the component's transform 8, the body sync 9,
// Box2D's own walks over its body list (Solve, SolveTOI, ClearForces: 4 to 7 times, though the
// shots' bodies were disabled in it). Each shot is a dozen blocks (object, transform, components,
// collider shapes, Box2D body), and the frame walked them some ten times in registry order: past
// 2,000 shots they no longer fit the cache. Mended: parked bodies wait in a Box2D world that is
// never stepped; the grid takes each collider in while its sync has it in the cache; masses and
// parking are settled only for the bodies marked dirty; a parked shot the game moves by its
// transform skips the write-back; the walks ask for the blocks a few visits ahead; and the grid
// walks only the layers holding something that reacts to the entry at hand (or that it reacts to),
// so enemy shots no longer walk the formation's cells. What still grows faster is the physics
// frame's two walks over every body and collider (4.5 times for 2.5 times the shots). The look-up of
// the texts' manager, a stand-in here, walked every component once a second (the round's level
// label) after any shot came or went, and allocated: it now answers at once while no placed
// manager exists.
// Earlier figures (Release, g++, load 13 to 20):
//   N       before: median / p99 (ratio), allocs per frame    after: median / p99 (ratio), allocs
//   500     0.36 ms /  2.2 ms (6.0), 3.6                      0.24 ms / 0.45 ms (1.9), 0
//   1000    0.73 ms /  4.9 ms (6.7), 3.7                      0.46 ms / 0.78 ms (1.7), 0
//   2000    2.4 ms  / 15.1 ms (6.2), 3.7                      0.93 ms / 1.4 ms  (1.5), 0
//   3000    2.9 ms  / 13.0 ms (4.5), 3.7                      1.6 ms  / 2.2 ms  (1.4), 0
//   5000    6.6 ms  / 22.3 ms (3.4), 3.7                      3.5 ms  / 5.3 ms  (1.5), 0
// The spikes were look-ups: the run's context (read at every hit) and the sound manager (at every
// volley) are stand-ins, and each read after any bullet came or went walked every component; and
// the muzzle flash gathered its particle systems into a new list with every volley, and a pool's
// parked list grew when more copies came back than it had room for. The quiet
// round's median stayed at 5.3 us on the same machine, before and after.
// Again on a quiet machine at the end (2026-12-31 03:10-03:13 UTC, clang Release, main as landed
// with the colliders' walk and the circles beside their slots, nothing else running: one-minute
// load 0.4 to 0.9), eight runs, five pinned to one core (median ms 2,000 / 5,000 / 10,000, the
// 5,000 / 2,000 ratio): 0.79 / 1.62 / 4.79 (2.05); 0.57 / 1.34 / 3.44 (2.36); 0.74 / 1.39 / 5.16
// (1.87); 0.79 / 1.62 (2.05); 0.77 / 1.84 / 3.83 (2.38); 0.73 / 2.60 / 3.76 (3.57); 0.79 / 2.07 /
// 3.54 (2.63); 0.78 / 2.04 / 3.65 (2.61). Median ratio 2.37; p99 1.79-3.76 ms at 5,000 and
// 4.80-7.43 ms at 10,000; 0 allocations. The 2,000 figure read 0.57-0.79 ms here against 0.52-0.55
// in earlier quiet sittings, so part of the lower ratio is a slower 2,000 run; one run's 5,000
// median moved by a third between runs.
// Again 2026-12-31 04:12-05:05 UTC (clang Release, 15 cores shared with other engineers' builds
// and benchmarks and this tree's own test build: one-minute load 6 to 27, 12 to 13 in the last
// sitting), the tree before and after run by turns, pinned (taskset -c 12-14), after what a frame
// reads of each shot was gathered into fewer cache lines and the top-up's count stopped resolving
// every copy's handle.
// Cachegrind first (per shot and frame, a run less the run with no shots, over the 1,140 frames
// with shots in them), the last level at 8 MB and, for the second view, at 512 KB (this core's
// second level, which neither size fits):
//                          instructions    first-level misses    last-level misses (8 MB / 512 KB)
//   before, 2000 / 5000    1,958 / 1,959   26.9 / 26.8           0.056 / 0.303    22.7 / 23.2
//   lines,  2000 / 5000    1,954 / 1,955   21.5 / 21.3           0.071 / 0.170
//   count,  2000 / 5000    1,914 / 1,915   20.2 / 20.1           0.071 / 0.170    15.8 / 16.4
// ("lines" the first change below alone, "count" both.) A frame now reads about 1.3 KB of each
// shot instead of 1.7: 5,000 shots are 6.4 MB where they were 8.6, under an 8 MB share of the
// last level, and past it the misses at 5,000 fell by 44%; past 512 KB by 30% at both sizes. The
// boss fight (BM_BossFightBusiestPhase under cachegrind): instructions 3.635 billion before and
// after, first-level misses 83.9 to 72.5 million, last-level 188 to 193 thousand (the padding of
// the aligned blocks); wall clock, eleven runs each by turns at load 15.5 to 19.6: medians 101-172
// us (middle 151) before, 110-179 (156) after; p99 200-327 before, 237-339 after: the same
// within noise.
// Wall clock (median / p99 in ms; hits, damage and shots spawned identical in every run,
// allocations 0):
//   N        before                                     after
//   eight runs each at load 12.0 to 13.0:
//   2000     0.49-0.68 / 0.67-1.11                      0.49-0.68 / 0.68-1.09
//   5000     1.26-2.05 / 1.60-3.38 (2.53-3.03 times,    1.24-1.39 / 1.76-2.41 (2.02-2.76 times,
//                                   median 2.69)                              median 2.56; six of
//                                                                             eight 2.44-2.59)
//   10000    3.20-3.81 / 4.05-6.37                      2.63-3.01 / 3.56-5.19
//   six runs each earlier, at load 7.3 to 12.5:
//   2000     0.51-0.74 / 0.69-1.03                      0.49-0.77 / 0.66-1.07
//   5000     1.26-1.96 / 1.59-3.01 (1.73-2.76 times,    1.25-2.10 / 1.74-2.66 (1.75-3.08 times,
//                                   median 2.47)                              median 2.72)
//   10000    2.98-4.83 / 4.34-6.32                      2.53-3.21 / 3.16-5.25
// Met: p99 at 5,000 and 10,000, no allocation, the boss fight no slower; 10,000 shots 10 to 16%
// faster, the 5,000 medians closer together. Not met robustly: the ratio, at 2.56 and 2.72 in
// the middle of the runs (the tree before 2.69 and 2.47 in the same sittings). At these loads the
// 2,000 figure of either tree moves between 0.49 and 0.77 ms from run to run, more than the
// change, so the wall clock cannot show a ratio below 2.5 either way; the simulated caches show
// the shots' own cost now growing much less past 2,000. Perf at 5,000 puts most of the physics
// walk's own time on its asking ahead, which waits when too many lines are already on their way
// from memory: the walk is bound by the number of lines it reads per shot, which is what is left
// to cut.
// Mended, behaviour unchanged:
//   - Objects, transforms, colliders and bodies start on a cache line of their own, with the
//     fields a frame reads of them gathered into one line each: the object's active flags, layer,
//     tag, trigger interest and transform beside its slot, in its first line; the transform's
//     position, rotation, scale and parent in its second; the collider's body, parent, shapes,
//     shape keys and flags in one; the body's Box2D body, velocity, type, constraints, slot, pose,
//     parking and move flags in one. The walks ask ahead for exactly those lines. Of these four
//     blocks a shot's frame read eight or nine lines (object two, transform one or two,
//     collider three, body two), now four. The world's walks gain too: the object's active flag
//     now lies in the line they already asked ahead for.
//   - The pool keeps the count of each template's spawned copies as spawns and removals change
//     it, and counts the handles again only after an object has died since (a copy that dies
//     without the pool hearing of it, under an inactive holder, must still leave the count): the
//     top-up's SpawnedCount no longer resolves every copy's handle every frame (1.25 first-level
//     misses and 40 instructions a shot).
// Not done: the poses and the parked bodies' state in arrays beside the registry slots. With the
// lines above, a shot's transform, collider and body are one line each, which the arrays would
// turn into a fraction of a line each; every pose setter and body setter would then have to keep
// the copy beside the slot, a larger change than this sitting had. What a frame still reads of
// each shot, by first-level misses at 5,000 (per shot and frame): the trigger grid's pairing 4.8
// (its buckets, nodes and entries, all contiguous and linear in the shots), the physics walk 3.0,
// the world's walks 2.9 (each listed component and its object), the shot's Update 1.25 and its
// handle 1.0, the transform's pose 2.0 (read by the Update and the sync), the collider's sync 1.0.
// Again on a quiet machine with both of the above in (2026-12-31 05:44-05:46 UTC, clang Release,
// nothing else running: one-minute load 1.25 falling to 0.5), eight runs, five pinned to one core
// each (taskset -c 9 to 13) and three unpinned (median / p99 in us; allocations 0 in every run,
// hits and damage as before):
//   2000     464-490 / 602-665
//   5000     1,198-1,232 / 1,448-1,546   (2.51 / 2.51 / 2.51 / 2.55 / 2.56 / 2.58 / 2.58 / 2.62 times the
//                                         2,000 figure of the same run; median 2.555)
//   10000    2,375-2,626 / 2,882-3,679   (1.95-2.13 times the 5,000 figure)
//   N = 0 (the volley alone) 13.6 / 93.7; the boss fight (BM_BossFightBusiestPhase, three runs):
//   medians 96.1 / 97.2 / 100.6 us, p99 187 / 197 / 208 us (95 to 112 us in earlier sittings).
// Met: p99 <= 4 ms at 5,000 (1.55 at most) and <= 8 ms at 10,000 (3.7 at most), no allocation,
// the boss fight no slower; from 5,000 to 10,000 the cost now grows as the shots do. Not met: at
// most 2.5 times from 2,000 to 5,000, by 0.4 to 5% in every run (this machine's runs now agree
// within 5%, where earlier quiet sittings spread over a third). What is left above linear is the
// lines a frame reads of each shot once 5,000 of them pass the cache (above). Perf in this
// sitting (one run each, pinned): the math library's atan, atan2, sin, cos and floor hold about
// two thirds of the samples at 5,000, 2.0 to 2.8 times their 2,000 count (a linear cost 2.5;
// the counts are small, a few hundred samples), the shots' Update 2.5 times.
// Again 2026-12-31 07:15-08:25 UTC (clang Release; one-minute load 5 to 14 while the simulations
// ran, 0.7 to 1.0 for the wall clock below), first where the growth of the per-shot cost from
// 2,000 to 5,000 shots lies. This virtual machine offers no hardware counters (perf stat: "not
// supported" for every cache and translation event), so the caches and the translation buffer
// were simulated: cachegrind per shot and frame (a run less the run with no shots, over the 1,140
// frames with shots), once with its last level at 512 KB (this core's second level) and once with
// 4 KB lines, 64 entries at the first level and 2,048 at the second, as this core's data
// translation buffer has them:
//   - at 512 KB all of the growth (15.9 to 16.5 misses a shot) was the trigger grid's pairing (1.10
//     to 2.24 misses a shot; every other function flat or falling): the player's bullets looked
//     for their pairs in the shots' buckets, reading shots' entries all over 430 KB of them, which
//     2,000 shots' 190 KB kept in the cache and 5,000 shots' did not;
//   - in the translation buffer, second-level misses 0.04 a shot at 2,000 and 1.15 at 5,000 (the
//     world's walks 0.49, the physics walk 0.46): the blocks a frame reads of 2,000 shots lie on
//     about 950 pages and of 5,000 on about 2,430 (a shot every 1.8 KB, its objects among its name,
//     lists and shapes), past the 2,048 translations kept. (The huge-page trial above did not show
//     this; a guest's 2 MB page may still be translated as the host's 4 KB ones.)
// Mended, behaviour unchanged (hits, damage and shots spawned identical in every run at every size;
// the trigger pairings' checks, now also with the crowd on either side of the other layers):
//   - The trigger grid looks for a pair on two layers from the side whose layer holds more entries,
//     in the buckets of the other, and a layer kept from itself that nothing looks into is not put
//     in the buckets: the shots look into the few buckets of the ship and its bullets, and nothing
//     reads the shots' entries out of order. The buckets, nodes and cell list keep the room every
//     entry would take, so that no frame takes memory from the heap for it (the boss fight's frames
//     without an allocation: 91.22% before, 91.28% after).
//   - An enemy shot's Update reaches its transform through its object, not its handle's slot.
//   - A pool's copies keep their objects side by side in a slab of the pool's own (ObjectSlab), the
//     object, transform and the components a frame reads (updating ones, colliders, bodies) in one
//     run of chunks, the copy's other components in another: those five blocks of 2,000 shots lie
//     on 532 pages instead of 953, of 5,000 on 1,329 instead of 2,427 (10,000: 2,658, not 4,817).
// Cachegrind per shot and frame, 2,000 / 5,000 shots:
//                       instructions    first-level misses    512 KB misses    8 MB misses     translations missed
//   before              1,914 / 1,915   20.2 / 20.1           15.9 / 16.5      0.071 / 0.170   0.038 / 1.151
//   after               1,792 / 1,792   16.2 / 16.0           13.9 / 14.0      0.057 / 0.154   0.002 / 0.216
// (the grid alone: 512 KB misses 14.9 / 15.0, the pairing 0.62 / 1.23 a shot, what is left of it the
// shots' entries from the gathering still in the cache at 2,000; the slab alone moved the
// translations, 1.11 to 0.24 at 5,000.) Wall clock, pinned (taskset -c 12-14), the tree before, the
// grid and Update changes without the slab, and everything, by turns, 18 runs each (median / p99
// in us; allocations 0 in every run):
//   N        before                       grid and Update              after
//   2000     482-700 (499) / 646-1067     488-703 (503) / 649-1077     481-793 (506) / 650-1196
//   5000     1223-1885 (1288) / 1520-2857 1258-1752 (1316) / 1621-2460 1214-1880 (1232) / 1571-2919
//   5,000 / 2,000, median of the runs (and how many of 18 under 2.5):
//            2.57 (3)                     2.58 (3)                     2.48 (11; 2.17 to 2.57)
//   six runs at 0 and 10,000, before / after: N = 0 12.7-24.5 / 12.9-24.9 us; 10,000 2,352-3,265 /
//   2,418-2,501 us, p99 2,834-5,331 / 3,184-4,032 us.
//   The boss fight (BM_BossFightBusiestPhase, eight runs each by turns): medians 97.8-149.5 us
//   (middle 105) before, 94.0-125.3 (109) after; p99 196-317 before, 199-300 after; under
//   cachegrind, instructions 3.635 to 3.632 billion, first-level misses 72.7 to 71.8 million.
// The wall clock does not see the grid and Update changes (their gains in the simulation are the
// same at both sizes, and a 2,000-shot run moves by more than them); the slab takes about 4% off
// the 5,000 median. Met: p99 at 5,000 and 10,000, no allocation, the boss fight no slower; the
// ratio under 2.5 in 11 runs of 18 (median 2.48), where before it was in 3. Not met clearly: the
// best runs still cost 0.231 us a shot at 2,000 and 0.236 at 5,000 (2% more), within a run's spread
// of the 2.5. What is left: 0.22 missed translations a shot at 5,000 (1,329 pages of shots beside
// the registries', grid's and lists' own, near the 2,048 kept).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/flight/EnemyFlyObject.h"
#include "enemies/projectiles/EBull.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 1;
constexpr int kEnemies = 50;
// Enough for the run, and small enough that a float still shows a bullet's damage (2) exactly.
constexpr int kEnemyHp = 4'000'000;
constexpr float kHalfW = 3.8f;
constexpr const char* kShot = "BullEnemy";

// The thread's own processor time: on a shared machine the wall clock of a frame also counts the
// time the benchmark was not running at all.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// The level's one wave: 50 enemies from the pool, each flown from above the screen to its slot of
// a 10 x 5 formation in the top half, where it stays; none of them fires (the benchmark's shots
// are the enemy fire) and none dies.
class FormationWave : public BaseSpawner {
public:
    void StartSpawn() override {
        for (int i = 0; i < kEnemies; ++i) {
            const float x = -3.15f + 0.7f * static_cast<float>(i % 10);
            const float y = 1.6f + 0.9f * static_cast<float>(i / 10);
            engine::Transform* t = PoolUtils::Spawn("EnemyNew", {8.0f, 0.0f, 0.0f}, transform()->rotation());
            Enemy* e = t ? t->gameObject()->GetComponent<Enemy>() : nullptr;
            if (!e) continue;
            t->SetParent(transform(), true);
            e->SetInfo(kEnemyHp, 0, 0, 10, 1.0f, 5.0f, false, false, false, 2.0f, false, 0.0f, false, 0, 0.0f,
                       DropBonusEnemy{});
            EnemyFlyObject path;
            path.paths = {{x, 7.5f, 0.0f}, {x, y, 0.0f}};
            path.durationMove = 1.5f;
            if (EnemyFly* fly = e->GetComponent<EnemyFly>()) fly->StartFly(path, 5.0f);
            e->StartNew(0.0f, 0);
        }
    }
};

void RegisterVolleyLevel() {
    engine::Resources::ReplaceTemplate("Level" + std::to_string(kLevel), [](engine::GameObject& root) {
        auto* lm = root.AddComponent<LevelManager>();
        lm->waveLength = 1;
        lm->level = kLevel;
    });
    engine::Resources::ReplaceTemplate(LevelManager::CampaignWavePath(kLevel, 1),
                                        [](engine::GameObject& root) { root.AddComponent<FormationWave>(); });
}

// Keeps `target` enemy shots alive at the end of every frame: after every Update (in which shots
// leave the field) and after the physics pass (in which they hit the ship), the missing ones come
// from the pool, spread downwards from the top half of the screen.
class ShotRain : public engine::Component {
public:
    int target = 0;
    long spawned = 0;
    void LateUpdate() override {
        engine::Pool* pool = engine::PoolManager::Get(PoolUtils::POOL_KEY);
        if (!pool) return;
        for (int alive = pool->SpawnedCount(kShot); alive < target; ++alive) {
            const float x = engine::Random::Range(-kHalfW, kHalfW);
            const float y = engine::Random::Range(0.0f, 6.4f);
            const float angle = engine::Random::Range(-35.0f, 35.0f);
            const float speed = engine::Random::Range(2.0f, 5.0f);
            EBull* b = PoolUtils::Spawn<EBull>(kShot, {x, y, 0.0f}, engine::Quaternion::Euler(0.0f, 0.0f, angle));
            if (!b) break;
            b->speed = speed;
            ++spawned;
        }
    }
};

// Counts the enemy shots that end on the ship (every hit despawns the shot).
class ShipHits : public engine::Component {
public:
    using TriggerTagsOwner = ShipHits;
    static constexpr std::string_view kTriggerTags[] = {"Ebull"};
    long hits = 0;
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (other->CompareTag("Ebull")) ++hits;
    }
};

// Keeps the ship playing: it cannot be hit or overheat, it stays in super mode and, when
// `firing` is off, it holds its fire.
void KeepShipPlaying(bool firing = true) {
    ItemManager::isInvi = true;
    Player* ship = Player::Instance.get();
    PlayerController* pc = PlayerController::Instance.get();
    if (ship) ship->SetTemperature(Player::TEMPERATURE_DEFAULT);
    if (pc) {
        pc->timesuper = 0.0f;
        if (!firing) pc->sec = 0.0f;
    }
}

// A tap on the ship: the round's guns open at the player's first touch.
void TouchShip() {
    const engine::Vector3 p = PlayerController::Instance->transform()->position();
    const engine::Vector2 at{540.0f + p.x * 150.0f, 960.0f + p.y * 150.0f};
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
    engine::World::Step();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
    engine::World::Step();
}

// The damage the formation has taken so far.
double DamageTaken() {
    double taken = 0.0;
    for (const auto& e : GameManager::aliveEnemies)
        if (e) taken += static_cast<double>(kEnemyHp) - static_cast<double>(e->hp);
    return taken;
}

struct Round {
    ShotRain* rain = nullptr;
    ShipHits* hits = nullptr;
};

// The round playing, the ship flown in and in super mode at its highest level, the formation
// in place; nullptr members when any of it did not happen.
bool StartVolleyRound(int shots, bool superMode, Round& round) {
    engine::World::Reset();
    engine::Random::InitState(7);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    scenes::RegisterGame();
    RegisterVolleyLevel();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = kLevel;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, kLevel);
    DecodeData::Set(GAMESTATE::LIMIT_POWER + "1", 4);
    if (!engine::SceneManager::LoadSceneImmediate("Level") || !GameManager::Instance) return false;
    for (int i = 0; i < 60 * 10 && GameManager::state != GameManager::State::Playing; ++i) engine::World::Step();
    if (GameManager::state != GameManager::State::Playing) return false;
    // The ship flies in and the wave's title runs; the formation then flies to its slots.
    for (int i = 0; i < 60 * 8; ++i) {
        KeepShipPlaying(false);
        engine::World::Step();
    }
    Player* ship = Player::Instance.get();
    PlayerController* pc = PlayerController::Instance.get();
    if (!ship || !pc || pc->typeBull != 0 || GameManager::aliveEnemies.size() < kEnemies) return false;
    TouchShip();
    pc->LevelBullUp(20);
    if (superMode) ship->SuperPower();
    round.hits = ship->gameObject()->AddComponent<ShipHits>();
    auto* rainObject = engine::GameObject::Create("ShotRain");
    round.rain = rainObject->AddComponent<ShotRain>();
    round.rain->target = shots;
    return true;
}

void RunVolley(benchmark::State& state, int shots, bool firing) {
    constexpr int kWarm = 240, kFrames = 900;
    std::vector<double> cost, cpu;
    cost.reserve(kFrames);
    cpu.reserve(kFrames);
    long allocations = 0, spawned = 0, shipHits = 0, inAir = 0, frames = 0;
    double damage = 0.0;
    int alive = 0;
    for (auto _ : state) {
        Round round;
        if (!StartVolleyRound(shots, firing, round)) {
            state.SkipWithError("the volley round did not start (ship 1 playing, 50 enemies in formation)");
            return;
        }
        // Long enough for the pool to reach the steady number of bullets of both sides.
        for (int i = 0; i < kWarm; ++i) {
            KeepShipPlaying(firing);
            engine::World::Step();
        }
        cost.clear();
        cpu.clear();
        const long spawnedBefore = round.rain->spawned, hitsBefore = round.hits->hits;
        const double damageBefore = DamageTaken();
        allocations = 0;
        for (int i = 0; i < kFrames; ++i) {
            KeepShipPlaying(firing);
            const long a0 = bench::Allocations();
            const double c0 = ThreadSeconds();
            const auto t0 = Clock::now();
            engine::World::Step();
            cost.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            cpu.push_back(ThreadSeconds() - c0);
            // The frame's own: what keeps the ship playing is the benchmark's, not the round's.
            allocations += bench::Allocations() - a0;
        }
        frames = kFrames;
        spawned = round.rain->spawned - spawnedBefore;
        shipHits = round.hits->hits - hitsBefore;
        damage = DamageTaken() - damageBefore;
        inAir = static_cast<long>(engine::FindObjectsOfType<BulletController>().size());
        alive = engine::PoolManager::Get(PoolUtils::POOL_KEY)->SpawnedCount(kShot);
        if (GameManager::state != GameManager::State::Playing || GameManager::aliveEnemies.size() < kEnemies) {
            state.SkipWithError("the round stopped playing during the run");
            return;
        }
    }
    const double median = Quantile(cost, 0.5), p99 = Quantile(cost, 0.99);
    state.counters["median_us"] = median * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["max_us"] = Quantile(cost, 1.0) * 1e6;
    state.counters["p99_to_median"] = median > 0.0 ? p99 / median : 0.0;
    const double cpuMedian = Quantile(cpu, 0.5), cpuP99 = Quantile(cpu, 0.99);
    state.counters["cpu_median_us"] = cpuMedian * 1e6;
    state.counters["cpu_p99_us"] = cpuP99 * 1e6;
    state.counters["cpu_p99_to_median"] = cpuMedian > 0.0 ? cpuP99 / cpuMedian : 0.0;
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["shots_alive"] = alive;
    state.counters["shots_spawned/frame"] = frames ? static_cast<double>(spawned) / static_cast<double>(frames) : 0.0;
    state.counters["ship_hits"] = static_cast<double>(shipHits);
    state.counters["player_bullets"] = static_cast<double>(inAir);
    state.counters["enemy_damage/frame"] = frames ? damage / static_cast<double>(frames) : 0.0;
    engine::World::Reset();
}

void BM_Volley(benchmark::State& state) { RunVolley(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(BM_Volley)
    ->Arg(0)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3000)
    ->Arg(5000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
