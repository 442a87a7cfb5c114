// What a caught failure can say about itself for a report: its type as a developer reads it, and the frames of
// the stack that caught it.
#pragma once

#include <exception>
#include <string>

namespace ht {

/// The dynamic type of the exception, demangled ("std::runtime_error"); the raw name when it cannot be.
std::string ExceptionTypeName(const std::exception& e);
/// The calling thread's stack, innermost first, one function name a line ("ht::Scene::RunUpdates()"), without this
/// function's own frame and the standard library's. Names need the program's symbols exported (-rdynamic);
/// frames without one are left out.
std::string StackFrames();

}  // namespace ht
