#pragma once
// The media engine runs many short-lived threads (a player's streaming, decoding and sound-server
// threads, made afresh for every file). By default the C library gives such threads heaps of
// their own, up to eight per core, and what each heap keeps around the blocks still in use stays
// resident: a session that opens the media windows again and again kept a megabyte or two more
// after each round. The program's threads share two heaps instead.
namespace pel {

// Called first thing in main, before any thread is started.
void shareAllocatorHeaps();

} // namespace pel
