#pragma once

#include "settings_choice.h"
#include "stored_link_settings.h"
#include "template_dialog.h"

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;

// The link settings of the next upload: card type, port, rate and card number. A CardA card offers
// numbers 0 to 63 and rates up to 38400, a CardB card numbers 0 to 31 and rates up to 57600.
class SettingsDialog : public ui::TemplateDialog {
    Q_OBJECT

public:
    static constexpr int kCardA = 1004;
    static constexpr int kCardB = 1005;
    static constexpr int kCom1 = 1006;
    static constexpr int kRate9600 = 1014;
    static constexpr int kRate57600 = 1018;
    static constexpr int kNumberList = 1019;

    explicit SettingsDialog(QWidget* parent = nullptr);

private:
    void load();
    // False, with the user told, when the settings could not be stored.
    bool save();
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
};
