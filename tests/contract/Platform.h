// What differs between the backends for the contract's tests: how the program's loop
// is set up, and how time passes.
#pragma once

namespace contract {

// Makes the program's loop ready to deliver events (timers, sounds' ends).
void Prepare();

// Lets `ms` milliseconds pass: on the virtual clock for the simulated platform, in real
// time (the program's loop running) for the others.
void Pass(int ms);

}  // namespace contract
