// What a caught failure can say about itself for a report: its type as a developer reads it, and the frames of
// the stack that caught it.
#pragma once

#include <exception>
#include <string>

namespace ht {

/// The dynamic type of the exception, demangled ("std::runtime_error"); the raw name when it cannot be.
std::string ExceptionTypeName(const std::exception& e);
/// The calling thread's stack, innermost first, one frame a line ("ht::Scene::RunUpdates()+0x5c"), without this
/// function's own frame. Names need the program's symbols exported (-rdynamic); without them a frame is its
/// file and offset.
std::string StackFrames();

}  // namespace ht
