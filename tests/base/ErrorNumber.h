#pragma once
#include "base/Error.h"

#include <functional>

namespace pel::test {

// The old error number that f raised, or 0 when it returned normally.
inline int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace pel::test
