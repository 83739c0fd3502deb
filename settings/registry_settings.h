#pragma once

#include "link_setting_rules.h"

namespace glyphfeed {

// The link settings where Windows keeps them: the current user's registry key that QSettings uses
// for organisation "Taviq" and settings "GlyphFeed1", HKEY_CURRENT_USER\Software\Taviq\GlyphFeed1,
// as string values read by the rules of link_setting_rules.h. In registry_settings_win.cpp.

inline constexpr wchar_t kRegistrySettingsKey[] = L"Software\\Taviq\\GlyphFeed1";
// The key as the user finds it in the registry editor, for the words of the help.
inline constexpr char kRegistrySettingsPath[] = "HKEY_CURRENT_USER\\Software\\Taviq\\GlyphFeed1";

// Each value missing or of another kind at its default, one too long to read unreadable (as in the
// settings file); no key at all gives the defaults. A REG_DWORD counts as its decimal text, as QSettings
// reads it. No port map: COMn is the system's own name.
StoredLinkSettings loadRegistryLinkSettings();

}  // namespace glyphfeed
