#pragma once
// The GUI runtime as the wizard uses it: windows built from their designs,
// control properties, the message loop, the program's end and fatal errors.
// Windows are addressed by their design, controls by their name within the
// window. Implemented on Windows in platform/win.
#include <string>
#include <span>

#include "platform/bytes.h"
#include "platform/design.h"

enum class IntProperty { Ticked, Disabled, Visible, Position, Maximum };
enum class TextProperty { Text };        // a caption or an edit box's content
enum class PictureProperty { Picture };  // the bytes of an image file

// The program's own start, which the program defines and the entry point
// calls once: the whole life of the program happens inside it. Returns 0.
int StartProgram();

// Start-up: current directory and the window templates (a template that
// cannot be used is a fatal error). OLE is started on this thread by the
// first service that needs it and kept until the end.
void StartRuntime(std::span<const WindowDesign* const> templates);
void RegisterExitRoutine(void (*routine)());
void LoadStartWindow(const WindowDesign& window);
void RunMessageLoop();

// Builds the window anew from its design (or only brings it to the front
// when it is loaded and not marked for destruction), raises its created
// event and shows it active. No owner, not modal.
bool LoadWindow(const WindowDesign& window);
// Marks the window for destruction and posts the destroy request; the next
// message processing on this thread carries it out.
void UnloadWindow(const WindowDesign& window);

int ReadProperty(const WindowDesign& window, const char* control, IntProperty property);
std::string ReadProperty(const WindowDesign& window, const char* control, TextProperty property);
void WriteProperty(const WindowDesign& window, const char* control, IntProperty property, int value);
void WriteProperty(const WindowDesign& window, const char* control, TextProperty property, const std::string& value);
void WriteProperty(const WindowDesign& window, const char* control, PictureProperty property, ByteView value);

namespace runtime {

// Whether the window is loaded, and whether a destroy request is pending for
// it: a procedure that has let messages through checks them before it
// addresses the window again.
bool IsLoaded(const WindowDesign& window);
bool IsMarkedForDestruction(const WindowDesign& window);

}  // namespace runtime

// Ends the process with the runtime's error box and exit code -1; the exit
// routines do not run.
[[noreturn]] void FatalRuntimeError(const std::string& message);
[[noreturn]] void ReportRuntimeError(int number);
