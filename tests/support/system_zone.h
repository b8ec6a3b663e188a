// tests/support/system_zone.h: the machine's time zone, set for one scope.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace zo::test {

/// Sets TZ for the scope and gives the previous setting back at its end.
class SystemZone {
public:
    explicit SystemZone(const char* name) {
        if (const char* current = getenv("TZ")) previous_ = current;
        setenv("TZ", name, 1);
        tzset();
    }
    SystemZone(const SystemZone&) = delete;
    SystemZone& operator=(const SystemZone&) = delete;
    ~SystemZone() {
        previous_ ? setenv("TZ", previous_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace zo::test
