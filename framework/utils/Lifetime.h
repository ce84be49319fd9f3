// Lifetime: lets deferred work find out whether a plain object still exists.
#pragma once

#include <memory>

namespace VeskEngineCore {

/// Hold one as a member. Watching it keeps nothing alive, so it serves only code on the owner's thread.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// Expires with the owner. Suits base::WhileAlive().
    std::weak_ptr<const void> Watch() const { return _token; }

private:
    std::shared_ptr<const void> _token = std::make_shared<char>();
};

}  // namespace VeskEngineCore
