#pragma once
// The files a run must never write its outputs (--dump, --screenshot, --out) onto:
// the saves and preferences in the data folder, their kept-aside copies and
// the folder's lock, the shelf's pieces, and everything under the asset folder.

#include <string>
#include <vector>

// Empty when `path` may be written; otherwise one line saying whose file it is.
std::string OwnFileProblem(const std::string& path);

// Empty when `folder` can be the data folder (it is made when missing);
// otherwise one line why not: it is a file, a FIFO or a device, cannot be
// made, or is (or lies in) the asset folder. Every save would fail there.
std::string DataFolderProblem(const std::string& folder);

// The subfolders of the data folder the game writes into (the shelf, the
// exports): the start-up cleanup of temporaries covers them and no other.
const std::vector<std::string>& GameSubfolders();
