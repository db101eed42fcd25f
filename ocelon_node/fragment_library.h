// The Viewport 2.0 shade fragments and the fragment graph that draw the eye shader, read from the
// fragments folder beside the plug-in.
#pragma once

#include <maya/MStatus.h>
#include <maya/MString.h>

#include <string>
#include <vector>

// The graph's name: also its file's base name.
extern const MString fragment_graph_name;

// The shade fragments in registration order; each name is also its file's base name.
extern const std::vector<std::string> fragment_names;

// Registers every fragment, then the graph, from loadPath + "/fragments/"; skips names already
// registered.
MStatus register_fragments(const MString& loadPath);

// Removes the graph, then the fragments, then clears the shader manager's effect cache.
MStatus remove_fragments();
