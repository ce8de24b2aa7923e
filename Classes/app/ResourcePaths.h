#pragma once
// The resource search paths the game installs at launch, in lookup order. Files are looked up
// by bare name and taken from the first folder that holds them, so a stage's own folder comes
// before the shared ones it may shadow. Every folder appears once.

#include <string>
#include <vector>

std::vector<std::string> resourceSearchPaths();
