#pragma once

#include "card_facts.h"
#include "com_ports.h"

#include <vector>

namespace glyphfeed {

// What "确定" in the settings dialog hands back.
struct LinkSettingsChange {
    LinkSettings settings;
    // False when no port was chosen: "CommPort" then keeps what it holds, whatever that is.
    bool portChosen = true;
    // Lines of the group "Ports" to store: COMn=device, an empty device removing the line.
    std::vector<LinkPort> portMap;
};

// What the settings dialog shows: the button checked in each group and the card number its list
// selects, -1 where nothing is.
struct SettingsChoice {
    int cardIndex = -1;   // 0 CardA, 1 CardB
    int portIndex = -1;   // 0 COM1 … 7 COM8
    int rateIndex = -1;   // the position in kLinkRates
    int number = -1;      // the card number, which is also its entry in the list
};

// The choice that shows stored settings. Any value is harmless: one with no button of its own
// checks none.
SettingsChoice choiceFor(const LinkSettings& stored);
// The choice kept within what its card type offers: a CardA card has no 57600 (38400 stands in), a
// CardB card no number beyond 31 (0 stands in). A CardA number beyond 63 stays, and selects nothing.
SettingsChoice fitToCardType(SettingsChoice choice);
// The card type of a card button: 0 CardA, any other CardB.
CardKind cardKindOfIndex(int cardIndex);
// What "确定" stores: a rate group with no button checked, or a list with no entry selected, stores
// that value's default; a port group with none keeps the stored port `storedPort` as it stands.
LinkSettingsChange changeFor(const SettingsChoice& choice, int storedPort);

}  // namespace glyphfeed
