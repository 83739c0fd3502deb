/*
 * Runs fontpush's commands that need no window. An upload goes in two stages. prepareUpload reads
 * the stored settings once, checks card limits, builds the plan and reads the whole library, and
 * refuses with exit status 2 or 4. runPreparedUpload then drives an UploadRun through a progress
 * view and reports port failures, failed cards, any stop cause and one result line per card.
 * runWithoutWindow wraps these for the real process and takes the stop signals only once
 * preparation has succeeded; it also runs the port listing and the port mapping.
 */
#include "fontpush_cli.h"

#include <memory>

#include "console_text.h"
#include "font_library_image.h"
#include "port_listing.h"
#include "terminal.h"
#include "fontpush_messages.h"
#include "settings_messages.h"
#include "upload_run.h"

namespace glyphfeed {

namespace {

// A terminal gets TerminalProgress, which is given the column function; any other output gets
// LogProgress, which writes plain lines.
std::unique_ptr<ProgressView> progressView(const UploadEnvironment& environment)
{
    if (environment.terminal)
        return std::make_unique<TerminalProgress>(environment.out, environment.columns);
    return std::make_unique<LogProgress>(environment.out);
}

}  // namespace

Result<PreparedUpload, int> prepareUpload(const FontpushCommand& command, const UploadEnvironment& environment)
{
    // Read once: the four values and the port map together.
    const StoredLinkSettings stored = environment.settings.read();
    // A settings file that cannot be read is only reported: the defaults in stored.settings carry
    // on, so the upload is not refused for it.
    if (stored.failure)
        writeText(environment.err, errorLine(defaultsInsteadText(*stored.failure)));
    // Card limits are checked before the plan is built, and a breach gets the usual mistake line
    // and status 2, the same status as a bad option.
    if (const auto mistake = cardLimitMistake(command, stored.settings)) {
        writeText(environment.err, fontpushMistakeLine(*mistake));
        return 2;
    }
    auto plan = planUpload(command.upload, command.file, stored);
    if (!plan) {
        writeText(environment.err, errorLine(planFailureReason(plan.failure())));
        return 2;
    }
    // Read once and whole before any port opens: every card of every line gets this copy.
    auto image = environment.readLibrary(plan->fontPath);
    if (!image) {
        writeText(environment.err, errorLine(libraryFailureReason(image.failure())));
        return 4;
    }
    // The rest of a short library would reach the cards as zeros: only when asked for.
    if (image->isShort() && !command.allowShort) {
        writeText(environment.err, errorLine(shortLibraryRefusal(plan->fontPath, image->bytesInFile())));
        return 4;
    }
    return PreparedUpload{std::move(*plan), std::move(*image)};
}

int runPreparedUpload(const PreparedUpload& prepared, StopRequest& stop, const UploadEnvironment& environment)
{
    const UploadPlan& plan = prepared.plan;
    const std::unique_ptr<ProgressView> view = progressView(environment);
    // view is declared before upload, so it is destroyed after it and stays valid for the whole
    // run.
    UploadRun upload(plan, prepared.image, environment.period, *view, environment.readTimeoutMs);
    upload.run(stop);

    // Errors go to err in a fixed order: ports that could not open, then each failed card line by
    // line, then the stop cause. All of them come before any result is written to out.
    for (const auto& [line, failure] : upload.portFailures())
        writeText(environment.err, openFailureLines(plan.lines[line], failure, environment.settings.portMapFile));
    for (std::size_t line = 0; line < plan.lines.size(); ++line) {
        for (const CardOutcome& outcome : upload.outcomes()[line]) {
            if (outcome.kind == CardOutcome::Kind::Failed)
                writeText(environment.err, failedCardLine(plan.lines[line], outcome.cardNumber, outcome.reason));
        }
    }
    // Only when a signal stopped the run; its name goes into the error line.
    if (const auto& cause = upload.stopCause())
        writeText(environment.err, errorLine("收到 " + cause->name + ", 全部发送已停止, 串口已释放, 没有发送结束命令"));
    // Every card gets one result line on out, failed or not; the flush pushes these lines out
    // before the exit status is returned.
    for (std::size_t line = 0; line < plan.lines.size(); ++line) {
        for (const CardOutcome& outcome : upload.outcomes()[line])
            writeText(environment.out, resultLine(plan.lines[line], outcome) + "\n");
    }
    std::fflush(environment.out);
    return upload.exitStatus();
}

int runUpload(const FontpushCommand& command, StopRequest& stop, const UploadEnvironment& environment)
{
    // Result holds either the prepared upload or the exit status, so a refusal returns its status
    // with nothing sent.
    const auto prepared = prepareUpload(command, environment);
    return prepared ? runPreparedUpload(*prepared, stop, environment) : prepared.failure();
}

// Reads only the port map. The lambda resolves each COM number through it, and probeSerialDevice
// probes every device that is listed.
int runListPorts(const StoredSettings& settings, std::FILE* out)
{
    const PortMapLines portMap = settings.read().portMap;
    writeText(out, portListing([&portMap](int comNumber) { return deviceOfCom(portMap, comNumber); },
                               &probeSerialDevice, presentSerialDevices()));
    return 0;
}

// Window, Help, Version and Refuse fall to the default case, which returns nothing and leaves them
// to the caller.
std::optional<int> runWithoutWindow(const FontpushCommand& command, const StoredSettings& settings)
{
    switch (command.action) {
    case FontpushCommand::Action::Upload: {
        // The other fields keep their defaults: stdout, stderr, the block period, the read timeout
        // and readFontLibrary.
        UploadEnvironment environment;
        environment.terminal = isTerminal(stdout);
        environment.columns = [] { return terminalColumns(stdout); };
        environment.settings = settings;
        // Until the upload starts, the signals end the program as usual.
        const auto prepared = prepareUpload(command, environment);
        if (!prepared)
            return prepared.failure();
        // Before any thread starts, so that every thread leaves the stop signals to the upload.
        SignalStop stop;
        // If the signals cannot be taken, the command ends with status 1; the plan and library
        // have been read, but nothing has been sent.
        if (!stop.ready()) {
            writeText(stderr, errorLine(stop.failure()));
            return 1;
        }
        return runPreparedUpload(*prepared, stop, environment);
    }
    case FontpushCommand::Action::ListPorts:
        return runListPorts(settings, stdout);
    case FontpushCommand::Action::MapPort:
        // mapPort writes its own messages and returns the status, which the help text gives as 0,
        // 1 or 2.
        return settings.mapPort(command.assignment, stdout, stderr);
    default:
        return std::nullopt;
    }
}

}  // namespace glyphfeed
