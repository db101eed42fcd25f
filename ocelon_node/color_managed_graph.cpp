// The eye's fragment graph with Maya's colour management input transform spliced in after the
// eye texture, made from the registered graph's own document.
#include <maya/MFragmentManager.h>
#include <maya/MViewport2Renderer.h>

#include "fragment_library.h"

#include <string>
#include <vector>

namespace {

// The colour-managed graphs registered so far, removed with the fragments.
std::vector<std::string>& color_managed_graphs() {
    static std::vector<std::string> names;
    return names;
}

// Changes the first match only; without a match `text` stays as it was, and false tells the caller
// to give up.
bool replace_once(std::string& text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at == std::string::npos) {
        return false;
    }
    text.replace(at, what.size(), with);
    return true;
}

}  // namespace

MString color_managed_graph(const MString& transform, const MString& input, const MString& output) {
    MHWRender::MRenderer* renderer = MHWRender::MRenderer::theRenderer(true);
    MHWRender::MFragmentManager* fragments =
        renderer != nullptr ? renderer->getFragmentManager() : nullptr;
    if (fragments == nullptr) {
        return MString();
    }
    // The name depends on the transform alone, so colour spaces that share a transform share one
    // graph: a transform `T` gives `surface_T`.
    const MString name = fragment_graph_name + "_" + transform;
    if (fragments->hasFragment(name)) {
        return name;
    }
    MString buffer;
    if (!fragments->getFragmentXML(fragment_graph_name, buffer)) {
        return MString();
    }
    // The texture's colour goes through the transform on its way to the surface colour.
    const std::string base = fragment_graph_name.asChar();
    const std::string local = "colorTransform";
    std::string xml = buffer.asChar();
    // Each edit needs its exact text, spaces included, and && stops at the first one missing, so a
    // graph document laid out differently yields an empty name and no half-edited graph is
    // registered. The last edit turns eyeMap.outTexel -> prepare.texel into eyeMap.outTexel ->
    // colorTransform -> prepare.texel.
    const bool edited =
        replace_once(xml, "name=\"" + base + "\" ref=\"" + base + "\"",
                     "name=\"" + std::string(name.asChar()) + "\" ref=\"" + name.asChar() + "\"") &&
        replace_once(xml, "  </fragments>",
                     "    <fragment_ref name=\"" + local + "\" ref=\"" + transform.asChar() +
                         "\" />\n  </fragments>") &&
        replace_once(xml, "<connect from=\"eyeMap.outTexel\" to=\"prepare.texel\" />",
                     "<connect from=\"eyeMap.outTexel\" to=\"" + local + "." + input.asChar() +
                         "\" />\n    <connect from=\"" + local + "." + output.asChar() +
                         "\" to=\"prepare.texel\" />");
    if (!edited || fragments->addFragmentGraphFromBuffer(xml.c_str()) != name) {
        return MString();
    }
    // Reached only by a graph registered just now; one that hasFragment found returned earlier, so
    // repeated calls do not list a name twice for removal.
    color_managed_graphs().push_back(name.asChar());
    return name;
}

bool remove_cm_graphs(MHWRender::MFragmentManager& fragments) {
    bool removed = true;
    for (const std::string& graph : color_managed_graphs()) {
        // The removal stands left of && so that it still runs for the remaining graphs after one
        // has failed.
        removed = fragments.removeFragment(MString(graph.c_str())) && removed;
    }
    color_managed_graphs().clear();
    return removed;
}
