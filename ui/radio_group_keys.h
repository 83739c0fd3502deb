#pragma once

#include <QObject>
#include <vector>

class QButtonGroup;

namespace glyphfeed {

// The button of a radio group that Tab lands on: the checked one, or the first enabled one when
// none is checked or the checked one is disabled; -1 when no button can take the focus.
int radioTabStop(const std::vector<bool>& enabled, int checked);
// The button an arrow key moves to from button `from`: the next enabled one in the group's order
// (`step` +1 for Down and Right, -1 for Up and Left), round the end; `from` when no other is enabled.
int radioArrowTarget(const std::vector<bool>& enabled, int from, int step);

// The keyboard of a radio group as in any desktop dialog: the group is one stop of the Tab chain,
// on its checked button, and the arrow keys move within the group, checking the button they reach
// (which counts as a click).
class RadioGroupKeys : public QObject {
public:
    // Lives as long as `group`; call once all its buttons are in it.
    explicit RadioGroupKeys(QButtonGroup* group);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTabStop();
    std::vector<bool> enabledButtons() const;

    QButtonGroup* const group_;
};

}  // namespace glyphfeed
