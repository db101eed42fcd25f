// What the host holds for the plug-ins, as one comparable line: what they register with the
// viewport and the scene, and what the viewport keeps alive for them.
#pragma once

#include <maya/MSceneMessage.h>
#include <standin/maya/session.h>
#include <standin/maya/viewport.h>

#include <sstream>
#include <string>

namespace ocelon_sweep {

inline std::string holdings() {
    std::ostringstream out;
    out << "fragments=" << standin::maya::registered_fragments().size()
        << " draw-registrations=" << standin::maya::draw_registrations().size()
        << " after-new=" << standin::maya::scene_callback_count(MSceneMessage::kAfterNew)
        << " after-open=" << standin::maya::scene_callback_count(MSceneMessage::kAfterOpen)
        << " effects=" << standin::maya::cached_effects().size()
        << " overrides=" << standin::maya::live_override_count()
        << " shader-instances=" << standin::maya::live_shader_instance_count()
        << " textures=" << standin::maya::live_texture_count()
        << " samplers=" << standin::maya::live_sampler_count()
        << " node-types=" << standin::maya::plugin_node_types("ocelon_node").size();
    return out.str();
}

}  // namespace ocelon_sweep
