/*
 * Turns a ReplaceFailure into the message the user reads. When error is not zero, the system's
 * text for it is added.
 */
#include "replace_failure_text.h"

#include "system_error.h"

namespace glyphfeed {

std::string replaceFailureText(const ReplaceFailure& failure)
{
    const std::string reason = failure.error != 0 ? systemErrorText(failure.error) : "";
    switch (failure.step) {
    case ReplaceStep::Inspect:
        return "无法查看 " + failure.path + ": " + reason;
    case ReplaceStep::NotRegular: {
        // named is empty when the failing path is the one the user gave; otherwise the message
        // names the given path that led to it.
        const std::string where = failure.named.empty() ? failure.path : failure.named + " 指向的 " + failure.path;
        return where + " 是" + fileKindName(failure.kind) + ", 不是普通文件, 没有写入, 它保持原样; 请指定一个普通文件";
    }
    case ReplaceStep::CreateTemporary:
        return "无法在 " + failure.path + " 中创建临时文件: " + reason;
    case ReplaceStep::Write:
        return "无法写入 " + failure.path + ": " + reason;
    case ReplaceStep::Rename:
        return "无法替换 " + failure.path + ": " + reason;
    }
    // Reached only for a step value outside the enum.
    return failure.path + ": " + reason;
}

std::string staleTemporaryRemovedText(const std::string& path) { return "已删除上次中断的写入留下的临时文件：" + path; }

}  // namespace glyphfeed
