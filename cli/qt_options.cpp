#include "qt_options.h"

#include <array>

namespace glyphfeed {

namespace {

struct QtOption {
    std::string_view name;  // without its dashes
    bool takesNextWord;
};

// As QGuiApplication, QApplication and the xcb platform of Qt 6 take them off the command line.
constexpr std::array<QtOption, 20> kQtOptions{{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"visual", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"testability", false},
}};

// The options Qt also reads as one word with their value: -style=fusion.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals{"style", "stylesheet", "qmljsdebugger"};

}  // namespace

std::optional<bool> qtOptionTakesNextWord(std::string_view word)
{
    if (word.size() < 2 || word[0] != '-')
        return std::nullopt;
    std::string_view name = word.substr(word.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    if (equals != std::string_view::npos) {
        for (const std::string_view known : kQtOptionsWithEquals) {
            if (name.substr(0, equals) == known)
                return false;
        }
        return std::nullopt;
    }
    for (const QtOption& option : kQtOptions) {
        if (option.name == name)
            return option.takesNextWord;
    }
    return std::nullopt;
}

ArgumentVector::ArgumentVector(const char* program, const std::vector<std::string>& words)
{
    words_.emplace_back(program);
    words_.insert(words_.end(), words.begin(), words.end());
    for (std::string& word : words_)
        pointers_.push_back(word.data());
    count_ = static_cast<int>(words_.size());
    pointers_.push_back(nullptr);
}

QtTarget qtTargetOf(const std::vector<std::string>& qtOptions)
{
    QtTarget target;
    // As Qt reads them: one dash or two, the value as the next word, and the last one given wins.
    for (std::size_t i = 0; i + 1 < qtOptions.size(); ++i) {
        const std::string_view word = qtOptions[i];
        if (!qtOptionTakesNextWord(word).value_or(false))
            continue;
        const std::string& value = qtOptions[++i];
        const std::string_view name = word.substr(word.starts_with("--") ? 2 : 1);
        if (name == "platform")
            target.platform = value;
        else if (name == "display")
            target.display = value;
    }
    return target;
}

}  // namespace glyphfeed
