#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Where a disc is when the program is not started in its root: a reader inserts the disc or mounts
// an image, then starts the program from the desktop's menu, in their home folder. Nothing here
// writes anywhere; reading a disc's title enters its root for the while, as the shell reads it.
namespace DiscSearch {

// A folder that holds a disc: `data/menus.d` in it is a regular file that can be read, found by
// the path resolver's rules (any letter case, either spelling of a name).
bool HoldsDisc(const std::filesystem::path& root);

// The places looked at, in this order.
struct Places {
    std::filesystem::path workingFolder;
    // The folder of the program's executable: a disc that carries the program in its root.
    std::filesystem::path programFolder;
    // The system's mount table, in the kernel's format, and the user whose media folders count.
    // Asked for only when neither folder above holds a disc: a program started in a disc's root,
    // as it mostly is, reads neither on its way to the first frame.
    std::function<std::string()> mountTable;
    std::function<std::string()> user;
    // Taken as the root of the mount table's paths: "/" on a running system, a scratch folder in
    // tests.
    std::filesystem::path systemRoot = "/";
};

// The folders in which desktops and users mount removable media: a file system mounted directly in
// one of them may be a disc.
std::vector<std::filesystem::path> MediaFolders(const std::string& user);

struct Disc {
    std::filesystem::path root;
    // The last part of the root's path: a desktop names a medium's mount point after its volume
    // label.
    std::string label;
};

// The working folder when it holds a disc; else the program's folder when it does; else every
// file system mounted in a media folder that holds a disc, in the mount table's order, each once
// however often it is mounted.
std::vector<Disc> FindDiscs(const Places& places);

// What a chooser shows for a disc, as the disc's bytes: the first line of the about page of the
// first shown "about" entry (where editors name the issue), else the caption of the start entry,
// or of the first shown entry when the start entry is not shown; empty when no entry shows.
std::string MenuTitle(const std::filesystem::path& root);

// A chooser's line for a disc in the disc's code page: its label (a mount point's UTF-8 name is
// written in the code page where every character of it can be, control characters as blanks), a
// dash and its menu title.
std::string ChooserLine(const Disc& disc);

}  // namespace DiscSearch
