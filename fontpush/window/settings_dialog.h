#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "settings_choice.h"
#include "template_dialog.h"

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

// The link settings of the next upload: card type, port, rate and card number. A CardA card offers
// numbers 0 to 63 and rates up to 38400, a CardB card numbers 0 to 31 and rates up to 57600.
// It shows the settings it is given and hands back the ones chosen with "确定"; it never reads or
// stores settings itself.
class SettingsDialog : public ui::TemplateDialog {
    Q_OBJECT

public:
    static constexpr int kCardA = 1004;
    static constexpr int kCardB = 1005;
    static constexpr int kCom1 = 1006;
    static constexpr int kRate9600 = 1014;
    static constexpr int kRate57600 = 1018;
    static constexpr int kNumberList = 1019;

    // Asked on "确定" with the settings chosen: true ends the dialog with them; false keeps it open
    // with the choices made, for another "确定".
    using Acceptance = std::function<bool(const LinkSettings& chosen)>;

    explicit SettingsDialog(const LinkSettings& shown, QWidget* parent = nullptr);

    // Without one, "确定" always ends the dialog.
    void setAcceptance(Acceptance accepts) { accepts_ = std::move(accepts); }
    // The settings chosen when the dialog ended with "确定"; none after "取消", Esc or closing.
    const std::optional<LinkSettings>& chosen() const { return chosen_; }

private:
    void showSettings(const LinkSettings& shown);
    void choose();
    void changeCardType();
    void pullControls();
    void pushControls();
    void refillNumbers();

    QButtonGroup* const cardGroup_;
    QButtonGroup* const portGroup_;
    QButtonGroup* const rateGroup_;
    QRadioButton* const rate57600_;
    QComboBox* const numberList_;
    QPushButton* const okButton_;
    QPushButton* const cancelButton_;
    // The checked buttons, and in `number` the card number the dialog works with.
    SettingsChoice choice_;
    // The entry the list selects.
    int numberIndex_ = -1;
    Acceptance accepts_;
    std::optional<LinkSettings> chosen_;
};
