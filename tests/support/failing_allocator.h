// Makes a chosen allocation fail. Linking this routes `new` and the program's own `malloc` calls through it.
// Starting a thread allocates, and fails with that.
#pragma once

namespace da100 {

// Lets the `nth` allocation from now fail, counted from 1, and no other.
void FailAllocation(int nth);

// Lets all succeed again. Answers whether the chosen one was reached.
bool StopFailingAllocations();

}  // namespace da100
