#pragma once

#include <QString>

#include <exception>
#include <functional>

// No exception may leave a handler for Qt's event loop: every slot, event handler and timer handler
// that can throw runs its work through GuardExceptions, which reports what escaped as a message box
// titled "Kavrin" (through the platform-services seam, so a run without a display writes it to
// standard error and goes on).

// The caption of the program's error boxes.
inline constexpr char ErrorBoxCaption[] = "Kavrin";

// Runs work; an exception it raises is reported and ends there. Returns false when one was reported.
bool GuardExceptions(const std::function<void()> &work) noexcept;

// The text a report shows: the exception's message, or a fixed text for one that carries none.
[[nodiscard]] QString ExceptionText(const std::exception *error);
