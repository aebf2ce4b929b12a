// The process-wide settings of the memory allocator, made once by a program's entry before
// any other thread starts.
#pragma once

namespace platform {

// The workers fill a grid's cell texts in parallel, each from its own heap. The allocator is
// told to grow a heap in large steps and to keep large blocks for the next command instead of
// returning them to the system, so that the threads' page faults do not hold each other up.
// Untouched room costs no memory. Changes no result; without it the commands are only slower.
void TuneAllocator();

}  // namespace platform
