#pragma once

#include <array>
#include <string>
#include <vector>

#include "com_ports.h"
#include "result.h"

namespace glyphfeed {

// The port map as the settings dialog shows and changes it: the line of the group [Ports] that each
// of COM1 to COM8 has, and which lines differ from the stored ones.
class PortMapChoice {
public:
    using Lines = PortMapLines;

    // `stored`: the line of each COM number as it stands ("" for none), COM1 first.
    explicit PortMapChoice(Lines stored = {});

    // The line of COM`com` now, "" for none.
    const std::string& lineOf(int com) const;
    // The device COM`com` stands for now: its line, or /dev/ttyS{com-1} without one.
    std::string deviceOf(int com) const;
    // Maps COM`com` to `device`; an empty device removes its line. A device that cannot be a line of
    // the map (see portLineProblem: no device path, or no text the settings file holds exactly) is
    // refused, with the line it would have made, and nothing changes.
    Status<LinkPort> map(int com, const std::string& device);
    // The lines that differ from the stored ones, COM1 first: what "确定" stores.
    std::vector<LinkPort> changes() const;

private:
    Lines stored_;
    Lines lines_;
};

}  // namespace glyphfeed
