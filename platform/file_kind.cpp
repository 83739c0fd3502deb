/*
 * Gives each file kind its name in the words the user reads. The names are shaped to follow "是" in
 * a message.
 */
#include "file_kind.h"

namespace glyphfeed {

const char* fileKindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Regular:
        return "普通文件";
    case FileKind::Directory:
        return "文件夹";
    case FileKind::CharacterDevice:
        return "字符设备";
    case FileKind::BlockDevice:
        return "块设备";
    case FileKind::Fifo:
        return "命名管道 (FIFO)";
    case FileKind::Socket:
        return "套接字";
    case FileKind::SymbolicLink:
        return "符号链接";
    // Other breaks out of the switch. It shares the fallback name below with any value that no
    // case names.
    case FileKind::Other:
        break;
    }
    return "特殊文件";
}

}  // namespace glyphfeed
