#pragma once

// g++ ships <coroutine>; the libc++ of our Emscripten still has only the
// experimental header. Everything else includes this file.
#if __has_include(<coroutine>)
#include <coroutine>
namespace pediachir::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace pediachir::coro
#else
#include <experimental/coroutine>
namespace pediachir::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace pediachir::coro
#endif
