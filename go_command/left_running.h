// Searches that were stopped and are left to end on their own threads, rather than waited for:
// nothing of them is kept, and a window that closes need not wait for them.
#pragma once

#include <thread>

/// Lets thread end whenever it will, counted until it has.
void LeaveRunning(std::thread thread);

/// True while a thread left running has not ended: a program that ends then should end without
/// waiting for it (std::quick_exit).
bool SearchesLeftRunning();
