#pragma once

#include <unistd.h>

namespace vornacle::test {

// File permissions do not bind root, and CI runs the tests as root: within
// this scope the process acts as the user "nobody" (effective user id only),
// so a read-only folder is read-only as it is for the player. Restored on
// every way out of the scope. Without root it changes nothing.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) ok_ = ::seteuid(kNobody) == 0;
    }
    ~AsOrdinaryUser() {
        if (wasRoot_ && ok_) (void)!::seteuid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    bool ok() const { return ok_; }

private:
    static constexpr uid_t kNobody = 65534;
    bool wasRoot_;
    bool ok_ = true;
};

}  // namespace vornacle::test
