#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "serial_devices.h"
#include "settings_dialog_model.h"
#include "settings_dialog_table.h"
#include "template_dialog.h"

class QButtonGroup;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace glyphfeed {

class StatusLine;

// The link settings of the next upload: card type, port, rate and card number. A CardA card offers
// numbers 0 to 63 and rates up to 38400, a CardB card numbers 0 to 31 and rates up to 57600.
// Beside them, the port map: the device each of COM1 to COM8 stands for, which can be set to a
// serial device found on this computer or to a typed path.
// It shows the settings it is given and hands back the ones chosen with "确定"; it never reads or
// stores link settings itself. What each event changes is SettingsDialogModel's; the dialog only
// wires its controls to it. Like every window it opens at the zoom factor remembered last, which
// Ctrl+= / Ctrl+- / Ctrl+0 change.
class SettingsDialog : public TemplateDialog, public SettingsDialogControls {
    Q_OBJECT

public:

    // Asked on "确定" with what was chosen: true ends the dialog with it; false keeps it open with
    // the choices made, for another "确定".
    using Acceptance = std::function<bool(const LinkSettingsChange& chosen)>;

    // `portMap`: the stored line of each COM number ("" for none); `present`: the serial devices on
    // this computer, offered for the port map.
    explicit SettingsDialog(const LinkSettings& shown, PortMapLines portMap = {},
                            const std::vector<PresentDevice>& present = {}, QWidget* parent = nullptr);

    // Without one, "确定" always ends the dialog.
    void setAcceptance(Acceptance accepts) { accepts_ = std::move(accepts); }
    // What was chosen when the dialog ended with "确定": the four values (the port only when one
    // was checked) and the lines of the port map that were changed; none after "取消", Esc or closing.
    const std::optional<LinkSettingsChange>& chosen() const { return chosen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void showChoice();
    void refillNumbers();
    void showPortMap(const std::vector<PresentDevice>& present);
    void showCurrentRow();
    void mapDevice(const std::string& device);

    QButtonGroup* const cardGroup_;
    QButtonGroup* const portGroup_;
    QButtonGroup* const rateGroup_;
    QRadioButton* const rate57600_;
    QComboBox* const numberList_;
    QPushButton* const okButton_;
    QPushButton* const cancelButton_;
    QListWidget* const portList_;
    QComboBox* const deviceBox_;
    QPushButton* const mapButton_;
    QPushButton* const defaultDeviceButton_;
    StatusLine* const portStatus_;
    SettingsDialogModel model_;
    Acceptance accepts_;
    std::optional<LinkSettingsChange> chosen_;
};

}  // namespace glyphfeed
