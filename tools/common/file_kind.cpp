/*
 * Maps a stat mode to a FileKind and gives each kind the name that user messages show. Any mode
 * the checks do not recognise becomes Other, which has a generic name.
 */
#include "file_kind.h"

#include <sys/stat.h>

FileKind fileKindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISCHR(mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return FileKind::BlockDevice;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    // Only a mode read without following links can be a symbolic link here.
    if (S_ISLNK(mode))
        return FileKind::SymbolicLink;
    return FileKind::Other;
}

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
    case FileKind::Other:
        break;
    }
    return "特殊文件";
}
