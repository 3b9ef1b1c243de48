/*
 * Picks a back end by exact name from platforms(), and joins the same list's names into a phrase.
 */
#include "devices/platform.h"

namespace devices {

const platform* chosen_platform(const char* setting)
{
    if (setting == nullptr || *setting == '\0') {
        return platforms().front();
    }
    for (const platform* p : platforms()) {
        if (p->name == setting) {
            return p;
        }
    }
    return nullptr;
}

std::string platform_names()
{
    std::string out;
    const auto all = platforms();
    for (std::size_t at = 0; at < all.size(); ++at) {
        // Three names join as "a, b or c", two as "a or b".
        out += at == 0 ? "" : at + 1 == all.size() ? " or " : ", ";
        out += all[at]->name;
    }
    return out;
}

}  // namespace devices
