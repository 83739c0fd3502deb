/*
 * Holds the Chinese words that systemErrorText is expected to give for each failure the tests
 * name, one constant per kind of failure. The test tables pair each constant with the system call
 * failure or errno that should produce it, and compare the constant directly with the returned
 * text.
 */
#pragma once

// What the user reads for what went wrong, the same whichever system reports it: the Linux and the
// Windows tests expect these words alike.
namespace glyphfeed::error_words {

inline constexpr char kNoSuchFile[] = "没有那个文件或文件夹";
inline constexpr char kPermissionDenied[] = "权限不够";
inline constexpr char kNotPermitted[] = "不允许这样操作";
inline constexpr char kBusy[] = "设备或资源正忙";
inline constexpr char kTryAgain[] = "资源暂时不可用，请稍后再试";
// One constant covers two errno values: a FIFO opened for writing with no reader (ENXIO) and
// ENODEV both expect these words.
inline constexpr char kNoSuchDevice[] = "没有那个设备";
inline constexpr char kInputOutput[] = "输入输出错误";
inline constexpr char kIsAFolder[] = "是文件夹";
inline constexpr char kNotAFolder[] = "路径中的一级不是文件夹";
inline constexpr char kFolderNotEmpty[] = "文件夹不是空的";
inline constexpr char kAlreadyExists[] = "文件已存在";
inline constexpr char kNoSpace[] = "设备上没有空间了";
inline constexpr char kQuotaExceeded[] = "超出了磁盘配额";
inline constexpr char kReadOnlyFileSystem[] = "文件系统是只读的";
inline constexpr char kFileTooLarge[] = "文件太大";
inline constexpr char kTooManyLinks[] = "链接太多";
inline constexpr char kSymbolicLinkLoop[] = "符号链接的层数太多，可能形成了循环";
inline constexpr char kNameTooLong[] = "文件名太长";
inline constexpr char kInvalidName[] = "文件名、文件夹名或卷标的写法不对";
inline constexpr char kInterrupted[] = "被中断";
inline constexpr char kTimedOut[] = "超时";
inline constexpr char kNotATerminal[] = "不是终端设备";
inline constexpr char kInvalidArgument[] = "参数无效";
// Shared by an operation the socket's kind refuses and by a system call number the kernel does not
// know.
inline constexpr char kNotSupported[] = "不支持这个操作";
inline constexpr char kBrokenPipe[] = "管道的另一端已关闭";
inline constexpr char kCrossDevice[] = "不能跨文件系统移动";
inline constexpr char kOutOfMemory[] = "内存不够";
inline constexpr char kTooManyOpenFiles[] = "打开的文件太多";
// These last four describe why a library could not be loaded, rather than a failed file or device
// call.
inline constexpr char kNotALibrary[] = "不是可加载的库";
inline constexpr char kOtherWordSize[] = "库的位数（32 位或 64 位）与本程序不同";
inline constexpr char kOtherProcessor[] = "库是为其他处理器编译的";
inline constexpr char kMissingLibrary[] = "找不到它依赖的库";
inline constexpr char kMissingSymbol[] = "找不到它要用的符号";

}  // namespace glyphfeed::error_words
