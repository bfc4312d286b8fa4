// The one seam through which tests and the autopilot make every random source of the game
// reproducible. Unseeded, each source behaves as it always does: the WELL generators read the
// clock, randomRange and the pattern choice read the platform random device, and lrand48 runs
// from the C library's initial state.
#pragma once

#include <cstdint>

/// Seeds every random source from one value: the WELL clock seed, the random-device stream and
/// lrand48 (srand48). Generators already created by ProbSelector reseed at their next draw.
void kzSeedRandomSources(uint32_t seed);

/// Returns every source to its default behaviour (clock, random device) and puts lrand48 back
/// to the state it has when never seeded.
void kzResetRandomSources();

/// Whether kzSeedRandomSources is in force.
bool kzRandomSourcesSeeded();

/// The seconds value a WELL generator seeds from: time(nullptr), or the seed while seeded
/// (as if the clock stood still, so generators made "in the same second" agree).
uint32_t kzWellClockSeed();

/// One value of the platform random device, or the next value of a stream made from the seed.
uint32_t kzRandomDeviceValue();

/// Changes whenever the sources are seeded or reset; long-lived generators compare it to know
/// when to reseed.
uint32_t kzRandomSeedEpoch();

/// Counts one draw of a WELL generator or of the random device (kzRandomDeviceValue counts its own).
void kzCountRandomDraw();
/// Draws counted since the process started: how far a run has gone through its random streams.
uint64_t kzRandomDrawCount();
/// The 48-bit state of lrand48, read without drawing from it.
uint64_t kzLrand48State();
