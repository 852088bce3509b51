#pragma once
// The runtime's fatal end (FatalRuntimeError and ReportRuntimeError in
// platform/runtime.h): from the moment of the error no handler runs; the
// error box shows; the process ends with -1 and no exit routine runs.

namespace runtime {

// Whether a fatal error has stopped every handler.
bool HandlersStopped();

// Registers what the runtime holds that a fatal end releases, as the normal
// end does (one routine; a later call replaces it).
void ReleaseAtFatalEnd(void (*release)());

}  // namespace runtime
