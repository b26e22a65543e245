#include "Subsystems.h"

#include <functional>
#include <vector>

namespace vm {

void installSubsystems(Engine& e) {
  installMotion(e);       // input phase: keyboard or sensor reading
  installEventSystem(e);  // input phase: interface pointer events
  installPhysics(e);      // physics phase: fixed steps, triggers, collider pointer events
  installWorkers(e);      // update phase: main-loop tasks, finished work handed back
  installHttp(e);         // update phase: completed requests delivered on the main thread
  installRoutines(e);     // routines phase: delayed calls
  installTweens(e);       // routines phase: tweens
  installParticles(e);    // late update phase: particle simulation
  installAudio(e);
  installRenderer(e);  // render phase
}

void uninstallSubsystems(Engine& e) {
  uninstallHttp(e);  // joins the transfer thread; pending replies are dropped
}

}  // namespace vm
