#pragma once
// The standard exception display: every event handler's body runs under Guarded, so no exception
// crosses Qt's event loop; the operator sees the message and the window stays usable.

#include <exception>
#include <utility>

// A critical message box titled with the application title, the exception's message as text.
void ShowException(const std::exception& error);
void ShowUnknownException();

template <class Body>
void Guarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowUnknownException();
    }
}
