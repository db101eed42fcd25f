// The Viewport 2.0 shade fragments and the fragment graph that draw the eye shader, read from the
// fragments folder beside the plug-in.
#pragma once

#include <maya/MFragmentManager.h>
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

// The graph with Maya's colour management fragment `transform` (taking a colour on its input
// `input` to the rendering space on `output`) between the eye texture and every use of its
// colour, registered when it is not yet; empty when it cannot be made.
MString color_managed_graph(const MString& transform, const MString& input, const MString& output);

// Removes the colour-managed graphs that color_managed_graph registered; false when one could
// not be removed.
bool remove_cm_graphs(MHWRender::MFragmentManager& fragments);

// Removes the colour-managed graphs and the graph, then the fragments, then clears the shader
// manager's effect cache.
MStatus remove_fragments();
