/*
 * Turns a system error code into the Chinese words the user reads. The system's half maps the code
 * to an ErrorMeaning, and words() gives that meaning its fixed phrase. A code with no meaning
 * falls back to the system's own text through unknownSystemErrorText. errorMeaningText can also be
 * called directly, for a meaning known without a code, with the name of what it concerns appended.
 */
#include "system_error.h"

#include "system_error_os.h"

namespace glyphfeed {

namespace {

// One fixed phrase per ErrorMeaning, whatever the locale. No shown errorMeaningOf returns
// OtherWordSize, so its phrase is reached only through errorMeaningText.
const char* words(ErrorMeaning meaning)
{
    switch (meaning) {
    case ErrorMeaning::NoSuchFile:
        return "没有那个文件或文件夹";
    case ErrorMeaning::PermissionDenied:
        return "权限不够";
    case ErrorMeaning::NotPermitted:
        return "不允许这样操作";
    case ErrorMeaning::Busy:
        return "设备或资源正忙";
    case ErrorMeaning::TryAgain:
        return "资源暂时不可用，请稍后再试";
    case ErrorMeaning::NoSuchDevice:
        return "没有那个设备";
    case ErrorMeaning::InputOutput:
        return "输入输出错误";
    case ErrorMeaning::IsAFolder:
        return "是文件夹";
    case ErrorMeaning::NotAFolder:
        return "路径中的一级不是文件夹";
    case ErrorMeaning::FolderNotEmpty:
        return "文件夹不是空的";
    case ErrorMeaning::AlreadyExists:
        return "文件已存在";
    case ErrorMeaning::NoSpace:
        return "设备上没有空间了";
    case ErrorMeaning::QuotaExceeded:
        return "超出了磁盘配额";
    case ErrorMeaning::ReadOnlyFileSystem:
        return "文件系统是只读的";
    case ErrorMeaning::FileTooLarge:
        return "文件太大";
    case ErrorMeaning::TooManyLinks:
        return "链接太多";
    case ErrorMeaning::SymbolicLinkLoop:
        return "符号链接的层数太多，可能形成了循环";
    case ErrorMeaning::NameTooLong:
        return "文件名太长";
    case ErrorMeaning::InvalidName:
        return "文件名、文件夹名或卷标的写法不对";
    case ErrorMeaning::Interrupted:
        return "被中断";
    case ErrorMeaning::TimedOut:
        return "超时";
    case ErrorMeaning::NotATerminal:
        return "不是终端设备";
    case ErrorMeaning::InvalidArgument:
        return "参数无效";
    case ErrorMeaning::NotSupported:
        return "不支持这个操作";
    case ErrorMeaning::BrokenPipe:
        return "管道的另一端已关闭";
    case ErrorMeaning::CrossDevice:
        return "不能跨文件系统移动";
    case ErrorMeaning::OutOfMemory:
        return "内存不够";
    case ErrorMeaning::TooManyOpenFiles:
        return "打开的文件太多";
    case ErrorMeaning::NotALibrary:
        return "不是可加载的库";
    case ErrorMeaning::OtherWordSize:
        return "库的位数（32 位或 64 位）与本程序不同";
    case ErrorMeaning::OtherProcessor:
        return "库是为其他处理器编译的";
    case ErrorMeaning::MissingLibrary:
        return "找不到它依赖的库";
    case ErrorMeaning::MissingSymbol:
        return "找不到它要用的符号";
    case ErrorMeaning::LibraryStartFailed:
        return "库的初始化失败";
    }
    // Reached only for a value that no case of the enumeration names.
    return "";
}

}  // namespace

std::string errorMeaningText(ErrorMeaning meaning, const std::string& name)
{
    // The phrase is copied into a std::string so that the name can be appended with +.
    const std::string text = words(meaning);
    // An empty name leaves the phrase alone. Otherwise one space joins the two, as with
    // MissingLibrary followed by the library's name.
    return name.empty() ? text : text + " " + name;
}

std::string systemErrorText(int code)
{
    // For example, on Linux ENOENT maps to NoSuchFile and gives its phrase with no name. EPROTO
    // maps to nothing, so the C library's text and the code's name are used.
    const std::optional<ErrorMeaning> meaning = errorMeaningOf(code);
    return meaning ? errorMeaningText(*meaning) : unknownSystemErrorText(code);
}

}  // namespace glyphfeed
