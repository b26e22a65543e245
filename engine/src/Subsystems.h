#pragma once

namespace vm {

class Engine;

// Each engine subsystem installs its frame-phase hooks here. One function per subsystem keeps
// the engine loop ignorant of them.
void installRoutines(Engine& e);
void installTweens(Engine& e);
void installEventSystem(Engine& e);
void installRenderer(Engine& e);
void installPhysics(Engine& e);
void installAudio(Engine& e);
void installParticles(Engine& e);
void installHttp(Engine& e);
/// Stops the HTTP worker and drops what is pending (engine shutdown).
void uninstallHttp(Engine& e);
void installMotion(Engine& e);
void installWorkers(Engine& e);

void installSubsystems(Engine& e);
void uninstallSubsystems(Engine& e);

}  // namespace vm
