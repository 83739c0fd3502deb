/*
 * Holds two copies of the port-map lines, the stored ones and the edited ones, both indexed by COM
 * number minus kFirstComPort. map edits only the second copy, and changes compares the two.
 */
#include "port_map_choice.h"


namespace glyphfeed {

PortMapChoice::PortMapChoice(Lines stored) : stored_(std::move(stored)), lines_(stored_) {}

const std::string& PortMapChoice::lineOf(int com) const
{
    // at throws for a COM number outside the map instead of reading past the array.
    return lines_.at(static_cast<std::size_t>(com - kFirstComPort));
}

std::string PortMapChoice::deviceOf(int com) const
{
    return deviceOfCom(lines_, com);
}

Status<LinkPort> PortMapChoice::map(int com, const std::string& device)
{
    // Any problem returns the refused line as the status's failure and leaves lines_ as it was.
    if (portLineProblem(device))
        return LinkPort{com, device};
    lines_.at(static_cast<std::size_t>(com - kFirstComPort)) = device;
    return Done{};
}

std::vector<LinkPort> PortMapChoice::changes() const
{
    std::vector<LinkPort> changed;
    for (int com = kFirstComPort; com <= kLastComPort; ++com) {
        const auto index = static_cast<std::size_t>(com - kFirstComPort);
        if (lines_[index] != stored_[index])
            changed.push_back({com, lines_[index]});
    }
    return changed;
}

}  // namespace glyphfeed
