#include "no_display.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphfeed {

namespace {

// The context's strings are Qt's own literals, alive for the whole run.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// A message handler is a plain function, so what it needs lives here, for the one start-up at a time.
const char* gProgram = nullptr;
std::string gHint;
QtTarget gTarget;
std::optional<int> gQuietStatus;
QtMessageHandler gPrevious = nullptr;
bool gActive = false;
std::vector<HeldMessage> gHeld;

void handleDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        gHeld.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    if (gQuietStatus)
        std::_Exit(*gQuietStatus);
    // Qt's options win over the environment, as Qt itself takes them.
    const char* platform = gTarget.platform.empty() ? std::getenv("QT_QPA_PLATFORM") : gTarget.platform.c_str();
    const char* display = gTarget.display.empty() ? std::getenv("DISPLAY") : gTarget.display.c_str();
    std::fprintf(stderr, "%s: 无法打开窗口: %s%s\n", gProgram,
                 noDisplayReason(platform, display, std::getenv("WAYLAND_DISPLAY")).c_str(), gHint.c_str());
    std::fflush(stderr);
    std::_Exit(2);
}

void install()
{
    gPrevious = qInstallMessageHandler(handleDuringStart);
    gActive = true;
}

}  // namespace

NoDisplayExit::NoDisplayExit(const char* program, std::string hint, QtTarget target)
{
    gProgram = program;
    gHint = std::move(hint);
    gTarget = std::move(target);
    gQuietStatus.reset();
    install();
}

NoDisplayExit::NoDisplayExit(int status)
{
    gQuietStatus = status;
    install();
}

NoDisplayExit::~NoDisplayExit()
{
    started();
}

void NoDisplayExit::started()
{
    if (!gActive)
        return;
    gActive = false;
    qInstallMessageHandler(gPrevious);
    for (const HeldMessage& message : std::exchange(gHeld, {})) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
}

std::string noDisplayReason(const char* platform, const char* display, const char* waylandDisplay)
{
    const std::string_view plugin = platform ? platform : "";
    // The platforms that show windows on a desktop; any other named one is a plugin Qt could not use.
    if (!plugin.empty() && !plugin.starts_with("xcb") && !plugin.starts_with("wayland"))
        return "无法使用 Qt 的平台插件 \"" + std::string(plugin) + "\"";
    const bool named = display && *display;
    const bool wayland = waylandDisplay && *waylandDisplay;
    if (!named && !wayland)
        return "没有可用的显示 (DISPLAY 未设置)";
    return std::string("无法连接显示 ") + (named ? display : waylandDisplay);
}

}  // namespace glyphfeed
