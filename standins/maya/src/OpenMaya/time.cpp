// Time: MTime, the evaluation context (MDGContext, MDGContextGuard), the current time
// (MAnimControl, the currentTime command, the time node time1) and the scene's units.
#include "time_state.h"

#include <maya/MAnimControl.h>
#include <maya/MDGContext.h>
#include <maya/MDGContextGuard.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MGlobal.h>

#include <cmath>
#include <cstdlib>

OPENMAYA_MAJOR_NAMESPACE_OPEN
namespace detail {

namespace {

struct TimeSettings {
    MTime::Unit uiUnit = MTime::kFilm;
    bool degrees = true;
    double minFrame = 1.0;
    double maxFrame = 120.0;
};

TimeSettings& settings() {
    static TimeSettings* s = new TimeSettings;
    return *s;
}

// The context reads run in; the normal one unless a guard or makeCurrent set another.
MDGContext& currentContext() {
    static MDGContext* c = new MDGContext;
    return *c;
}

double secondsPer(MTime::Unit unit) {
    switch (unit) {
        case MTime::kHours:
            return 3600.0;
        case MTime::kMinutes:
            return 60.0;
        case MTime::kSeconds:
            return 1.0;
        case MTime::kMilliseconds:
            return 0.001;
        case MTime::k15FPS:
            return 1.0 / 15.0;
        case MTime::k24FPS:
            return 1.0 / 24.0;
        case MTime::k25FPS:
            return 1.0 / 25.0;
        case MTime::k30FPS:
            return 1.0 / 30.0;
        case MTime::k48FPS:
            return 1.0 / 48.0;
        case MTime::k50FPS:
            return 1.0 / 50.0;
        case MTime::k60FPS:
            return 1.0 / 60.0;
        default:
            return 0.0;
    }
}

// Time units by their names in the command language.
MTime::Unit unitNamed(const std::string& name) {
    struct Named {
        const char* name;
        MTime::Unit unit;
    };
    static const Named kUnits[] = {
        {"hour", MTime::kHours},      {"min", MTime::kMinutes},
        {"sec", MTime::kSeconds},     {"millisec", MTime::kMilliseconds},
        {"game", MTime::kGames},      {"film", MTime::kFilm},
        {"pal", MTime::kPALFrame},    {"ntsc", MTime::kNTSCFrame},
        {"show", MTime::kShowScan},   {"palf", MTime::kPALField},
        {"ntscf", MTime::kNTSCField}, {"15fps", MTime::k15FPS},
        {"24fps", MTime::k24FPS},     {"25fps", MTime::k25FPS},
        {"30fps", MTime::k30FPS},     {"48fps", MTime::k48FPS},
        {"50fps", MTime::k50FPS},     {"60fps", MTime::k60FPS},
    };
    for (const Named& n : kUnits) {
        if (name == n.name) {
            return n.unit;
        }
    }
    return MTime::kInvalid;
}

const char* nameOfUnit(MTime::Unit unit) {
    static const char* const kNames[] = {"",     "hour", "min",  "sec",  "millisec", "game",
                                         "film", "pal",  "ntsc", "show", "palf",     "ntscf"};
    return unit > MTime::kInvalid && unit < MTime::kLast ? kNames[unit] : "";
}

struct TimeNode : MPxNode {
    static void* creator() { return new TimeNode; }
    static MStatus initialize() {
        MFnNumericAttribute n;
        MObject out = n.create("outTime", "o", MFnNumericData::kDouble, 1.0);
        MStatus s = addAttribute(out);
        if (!s) {
            return s;
        }
        return addAttribute(n.create("unwarpedTime", "unw", MFnNumericData::kDouble, 1.0));
    }
};

std::shared_ptr<Node> timeNode() {
    for (const auto& n : session().nodes) {
        if (n->kind() == MFn::kTime) {
            return n;
        }
    }
    return nullptr;
}

void setCurrentFrame(double frame) {
    const auto node = timeNode();
    if (!node) {
        return;
    }
    const Attr* out = node->type->findAttr("outTime");
    storeNumber(*node, {out, -1}, frame, false);
    afterSet(*node, {out, -1});
}

bool parseDouble(const std::string& text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(*value);
}

}  // namespace

void registerTimeType() {
    addBuiltinType("time", 0x54494d45, TimeNode::creator, TimeNode::initialize, MFn::kTime, "");
}

void resetTime() {
    settings() = TimeSettings();
    currentContext() = MDGContext();
    std::string error;
    createNode("time", "time1", &error, true);
}

double currentFrame() {
    const auto node = timeNode();
    return node ? readNumber(*node, {node->type->findAttr("outTime"), -1}) : 1.0;
}

double evaluationFrame() {
    const MDGContext& c = currentContext();
    return c.isNormal() ? currentFrame() : c.getTime().as(MTime::uiUnit());
}

double framesPerSecond(MTime::Unit unit) {
    const double s = secondsPer(unit);
    return s > 0.0 ? 1.0 / s : 0.0;
}

double radiansPerAngleUnit() {
    return settings().degrees ? M_PI / 180.0 : 1.0;
}

bool runTimeCommand(const std::string& command, const std::vector<std::string>& words,
                    std::string& result, std::string& error) {
    result.clear();
    const auto has = [&](const char* brief, const char* full) {
        for (const std::string& w : words) {
            if (w == brief || w == full) {
                return true;
            }
        }
        return false;
    };
    if (has("-q", "-query")) {
        if (command == "currentUnit") {
            result = has("-a", "-angle")    ? (settings().degrees ? "degree" : "radian")
                     : has("-l", "-linear") ? "centimeter"
                                            : nameOfUnit(MTime::uiUnit());
        } else {
            result = formatNumber(currentFrame(), false);
        }
        return true;
    }
    std::vector<std::string> plain;
    std::string timeUnit;
    std::string angleUnit;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const bool flag = w.size() > 1 && w[0] == '-' &&
                          !std::isdigit(static_cast<unsigned char>(w[1])) && w[1] != '.';
        if (!flag) {
            plain.push_back(w);
            continue;
        }
        if (w == "-e" || w == "-edit") {
            continue;
        }
        const bool ours = command == "currentUnit" ? (w == "-t" || w == "-time" || w == "-a" ||
                                                      w == "-angle" || w == "-l" || w == "-linear")
                                                   : (w == "-u" || w == "-update");
        if (!ours || i + 1 >= words.size()) {
            error = command + ": Invalid flag '" + w + "'";
            return false;
        }
        const std::string& value = words[++i];
        if (w == "-t" || w == "-time") {
            timeUnit = value;
        } else if (w == "-a" || w == "-angle") {
            angleUnit = value;
        }
    }
    if (command == "currentUnit") {
        if (!timeUnit.empty()) {
            const MTime::Unit unit = unitNamed(timeUnit);
            if (unit == MTime::kInvalid) {
                error = "currentUnit: Unknown time unit '" + timeUnit + "'.";
                return false;
            }
            settings().uiUnit = unit;
        }
        if (!angleUnit.empty()) {
            if (angleUnit != "degree" && angleUnit != "deg" && angleUnit != "radian" &&
                angleUnit != "rad") {
                error = "currentUnit: Unknown angle unit '" + angleUnit + "'.";
                return false;
            }
            settings().degrees = angleUnit[0] == 'd';
        }
        return true;  // the linear unit stays centimetres
    }
    double frame = 0.0;
    if (plain.size() != 1 || !parseDouble(plain[0], &frame)) {
        error = "currentTime: One time must be specified.";
        return false;
    }
    setCurrentFrame(frame);
    result = formatNumber(frame, false);
    return true;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------

MTime::MTime() : m_value(0.0), m_unit(uiUnit()) {}
MTime::MTime(double value, Unit unit) : m_value(value), m_unit(unit) {}
MTime::Unit MTime::unit() const {
    return m_unit;
}
double MTime::value() const {
    return m_value;
}
MStatus MTime::setUnit(Unit newUnit) {
    if (detail::secondsPer(newUnit) == 0.0) {
        return MStatus::kInvalidParameter;
    }
    m_value = as(newUnit);
    m_unit = newUnit;
    return MStatus::kSuccess;
}
MStatus MTime::setValue(double newValue) {
    m_value = newValue;
    return MStatus::kSuccess;
}
double MTime::as(Unit otherUnit) const {
    const double to = detail::secondsPer(otherUnit);
    return to == 0.0 ? 0.0 : m_value * detail::secondsPer(m_unit) / to;
}
double MTime::asUnits(Unit otherUnit) const {
    return as(otherUnit);
}
MTime::Unit MTime::uiUnit() {
    return detail::settings().uiUnit;
}
MStatus MTime::setUIUnit(Unit newUnit) {
    if (detail::secondsPer(newUnit) == 0.0) {
        return MStatus::kInvalidParameter;
    }
    detail::settings().uiUnit = newUnit;
    return MStatus::kSuccess;
}
bool MTime::operator==(const MTime& rhs) const {
    return as(kSeconds) == rhs.as(kSeconds);
}
bool MTime::operator!=(const MTime& rhs) const {
    return !(*this == rhs);
}
bool MTime::operator<(const MTime& rhs) const {
    return as(kSeconds) < rhs.as(kSeconds);
}
bool MTime::operator>(const MTime& rhs) const {
    return rhs < *this;
}
bool MTime::operator<=(const MTime& rhs) const {
    return !(rhs < *this);
}
bool MTime::operator>=(const MTime& rhs) const {
    return !(*this < rhs);
}
MTime MTime::operator+(const MTime& rhs) const {
    return MTime(m_value + rhs.as(m_unit), m_unit);
}
MTime MTime::operator-(const MTime& rhs) const {
    return MTime(m_value - rhs.as(m_unit), m_unit);
}
MTime& MTime::operator+=(const MTime& rhs) {
    return *this = *this + rhs;
}
MTime& MTime::operator-=(const MTime& rhs) {
    return *this = *this - rhs;
}
const char* MTime::className() {
    return "MTime";
}

// ---------------------------------------------------------------------------------------------

MDGContext MDGContext::fsNormal;

MDGContext::MDGContext() : m_normal(true), m_time() {}
MDGContext::MDGContext(const MTime& when) : m_normal(false), m_time(when) {}
bool MDGContext::isNormal(MStatus* ReturnStatus) const {
    detail::report(ReturnStatus, MStatus::kSuccess);
    return m_normal;
}
bool MDGContext::isCurrent(MStatus* ReturnStatus) const {
    detail::report(ReturnStatus, MStatus::kSuccess);
    const MDGContext& c = detail::currentContext();
    return c.m_normal == m_normal && (m_normal || c.m_time == m_time);
}
MTime MDGContext::getTime(MStatus* ReturnStatus) const {
    detail::report(ReturnStatus, MStatus::kSuccess);
    return m_normal ? MTime(detail::currentFrame(), MTime::uiUnit()) : m_time;
}
MStatus MDGContext::getTime(MTime& when) const {
    when = getTime();
    return MStatus::kSuccess;
}
MDGContext MDGContext::makeCurrent() const {
    MDGContext previous = detail::currentContext();
    const double before = detail::evaluationFrame();
    detail::currentContext() = *this;
    if (detail::evaluationFrame() != before) {
        detail::timeChanged();
    }
    return previous;
}
MDGContext MDGContext::current() {
    return detail::currentContext();
}
const char* MDGContext::className() {
    return "MDGContext";
}

MDGContextGuard::MDGContextGuard(const MDGContext& context) : m_previous(context.makeCurrent()) {}
MDGContextGuard::~MDGContextGuard() {
    m_previous.makeCurrent();
}

// ---------------------------------------------------------------------------------------------

MTime MAnimControl::currentTime() {
    return MTime(detail::currentFrame(), MTime::uiUnit());
}
MStatus MAnimControl::setCurrentTime(const MTime& newTime) {
    detail::setCurrentFrame(newTime.as(MTime::uiUnit()));
    return MStatus::kSuccess;
}
MTime MAnimControl::minTime() {
    return MTime(detail::settings().minFrame, MTime::uiUnit());
}
MTime MAnimControl::maxTime() {
    return MTime(detail::settings().maxFrame, MTime::uiUnit());
}
MStatus MAnimControl::setMinTime(MTime newMinTime) {
    detail::settings().minFrame = newMinTime.as(MTime::uiUnit());
    return MStatus::kSuccess;
}
MStatus MAnimControl::setMaxTime(MTime newMaxTime) {
    detail::settings().maxFrame = newMaxTime.as(MTime::uiUnit());
    return MStatus::kSuccess;
}
MStatus MGlobal::viewFrame(const MTime& time) {
    return MAnimControl::setCurrentTime(time);
}
MStatus MGlobal::viewFrame(double time) {
    return MAnimControl::setCurrentTime(MTime(time, MTime::uiUnit()));
}

const char* MAnimControl::className() {
    return "MAnimControl";
}

OPENMAYA_NAMESPACE_CLOSE
