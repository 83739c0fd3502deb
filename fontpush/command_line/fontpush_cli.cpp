#include "fontpush_cli.h"

#include <QSettings>
#include <memory>

#include "font_library_image.h"
#include "stored_link_settings.h"
#include "port_listing.h"
#include "port_map.h"
#include "settings_file.h"
#include "settings_messages.h"
#include "terminal.h"
#include "upload_messages.h"
#include "upload_run.h"

namespace {

std::string settingsFilePath()
{
    return linkSettingsFilePath();
}

std::unique_ptr<ProgressView> progressView(const UploadEnvironment& environment)
{
    if (environment.terminal)
        return std::make_unique<TerminalProgress>(environment.out, environment.columns);
    return std::make_unique<LogProgress>(environment.out);
}

}  // namespace

Result<PreparedUpload, int> prepareUpload(const FontpushCommand& command, const UploadEnvironment& environment)
{
    std::FILE* err = environment.err;
    const LoadedLinkSettings stored = loadLinkSettings();
    if (stored.failure)
        std::fputs(errorLine(defaultsInsteadText(*stored.failure)).c_str(), err);
    auto plan = planUpload(command.upload, command.file, stored.settings, &deviceForPort);
    if (!plan) {
        std::fputs(errorLine(planFailureReason(plan.failure())).c_str(), err);
        return 2;
    }
    // Read once and whole before any port opens: every card of every line gets this copy.
    auto image = environment.readLibrary(plan->fontPath);
    if (!image) {
        std::fputs(errorLine(libraryFailureReason(image.failure())).c_str(), err);
        return 4;
    }
    // The rest of a short library would reach the cards as zeros: only when asked for.
    if (image->isShort() && !command.allowShort) {
        std::fputs(errorLine(shortLibraryRefusal(plan->fontPath, image->bytesInFile())).c_str(), err);
        return 4;
    }
    return PreparedUpload{std::move(*plan), std::move(*image)};
}

int runPreparedUpload(const PreparedUpload& prepared, StopRequest& stop, const UploadEnvironment& environment)
{
    const UploadPlan& plan = prepared.plan;
    const std::unique_ptr<ProgressView> view = progressView(environment);
    UploadRun upload(plan, prepared.image, environment.period, *view, environment.readTimeoutMs);
    upload.run(stop);

    for (const auto& [line, failure] : upload.portFailures())
        std::fputs(openFailureLines(plan.lines[line], failure, settingsFilePath()).c_str(), environment.err);
    if (const auto& cause = upload.stopCause()) {
        std::fprintf(environment.err, "fontpush: 收到 %s, 全部发送已停止, 串口已释放, 没有发送结束命令\n",
                     cause->name.c_str());
    }
    for (std::size_t line = 0; line < plan.lines.size(); ++line) {
        for (const CardOutcome& outcome : upload.outcomes()[line])
            std::fprintf(environment.out, "%s\n", resultLine(plan.lines[line], outcome).c_str());
    }
    std::fflush(environment.out);
    return upload.exitStatus();
}

int runUpload(const FontpushCommand& command, StopRequest& stop, const UploadEnvironment& environment)
{
    const auto prepared = prepareUpload(command, environment);
    return prepared ? runPreparedUpload(*prepared, stop, environment) : prepared.failure();
}

int runListPorts(std::FILE* out)
{
    std::fputs(portListing(&deviceForPort, &probeSerialDevice, presentSerialDevices()).c_str(), out);
    return 0;
}

int runMapPort(const LinkPort& assignment, std::FILE* out, std::FILE* err)
{
    if (const Status<SettingsFailure> stored = storeDeviceForPort(assignment.comNumber, assignment.device); !stored) {
        std::fprintf(err, "fontpush: %s\n", settingsFailureText(stored.failure()).c_str());
        return 1;
    }
    const std::string file = settingsFilePath();
    const std::string port = "COM" + std::to_string(assignment.comNumber);
    const std::string device = deviceForPort(assignment.comNumber);
    if (assignment.device.empty())
        std::fprintf(out, "%s 的映射已删除, %s 现在是 %s (%s)\n", port.c_str(), port.c_str(), device.c_str(), file.c_str());
    else
        std::fprintf(out, "%s 现在是 %s (已保存在 %s)\n", port.c_str(), device.c_str(), file.c_str());
    if (probeSerialDevice(device).state == DeviceProbe::State::Missing)
        std::fprintf(err, "fontpush: 注意: %s 现在不存在\n", device.c_str());
    return 0;
}

std::optional<int> runWithoutWindow(const FontpushCommand& command)
{
    switch (command.action) {
    case FontpushCommand::Action::Upload: {
        UploadEnvironment environment;
        environment.terminal = isTerminal(stdout);
        environment.columns = [] { return terminalColumns(stdout); };
        // Until the upload starts, the signals end the program as usual.
        const auto prepared = prepareUpload(command, environment);
        if (!prepared)
            return prepared.failure();
        // Before any thread starts, so that every thread leaves SIGINT and SIGTERM to the upload.
        SignalStop stop;
        if (!stop.ready()) {
            std::fprintf(stderr, "fontpush: signalfd: %s\n", stop.failure().c_str());
            return 1;
        }
        return runPreparedUpload(*prepared, stop, environment);
    }
    case FontpushCommand::Action::ListPorts:
        return runListPorts(stdout);
    case FontpushCommand::Action::MapPort:
        return runMapPort(command.assignment, stdout, stderr);
    default:
        return std::nullopt;
    }
}
