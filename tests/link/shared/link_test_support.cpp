/*
 * Builds the pieces that the link tests against the emulated card share: link parameters, font
 * blocks, status predicates and failure messages. uploadTo fixes every parameter except the port,
 * the read timeout and the rate. blockOf cuts a font library's bytes at blockOffset. atLeast makes
 * a predicate over one status counter for a test to wait on. described turns an exchange result
 * into text for an assertion's message.
 */
#include "link_test_support.h"

namespace glyphfeed {

LinkParameters uploadTo(LinkPort port, int readTimeoutMs, int rate)
{
    LinkParameters parameters;
    parameters.cardType = static_cast<int>(CardKind::CardA);
    parameters.port = std::move(port);
    parameters.baudRate = rate;
    parameters.cardNumber = 0;
    parameters.readTimeoutMs = readTimeoutMs;
    parameters.display = {128, 32, 0};
    return parameters;
}

// Wraps a bare device name in a LinkPort whose first field is 0, then builds the parameters
// through the overload above.
LinkParameters uploadTo(std::string device, int readTimeoutMs, int rate)
{
    return uploadTo(LinkPort{0, std::move(device)}, readTimeoutMs, rate);
}

FontBlock blockOf(const std::vector<std::uint8_t>& bytes, int index)
{
    // Takes kFontBlockSize bytes starting at blockOffset(index), so the vector must hold at least
    // that many bytes past the offset.
    return FontBlock(bytes.data() + blockOffset(index), kFontBlockSize);
}

std::function<bool(const CardSimStatus&)> atLeast(const char* counter, long long value)
{
    // Copies the counter pointer but not its text, so the text it points at must outlive the
    // predicate; string literals do.
    return [counter, value](const CardSimStatus& status) { return status.number(counter) >= value; };
}

std::string described(const ExchangeResult& result)
{
    // A result that converts to true holds the acknowledgement. Otherwise failure() tells what
    // went wrong, and its kind is printed as the enum's integer value.
    if (result)
        return "acknowledged after " + std::to_string(result->attempts) + " attempts";
    const ExchangeFailure& failure = result.failure();
    return "failure " + std::to_string(static_cast<int>(failure.what)) + " after " + std::to_string(failure.attempts) +
           " attempts, last answer \"" + failure.lastAnswer + "\"";
}

}  // namespace glyphfeed
