// Data function sets: numeric, string and matrix data objects.
#include "host.h"

#include <maya/MFnData.h>
#include <maya/MFnMatrixData.h>
#include <maya/MFnNumericData.h>
#include <maya/MFnStringData.h>

// Reads and writes the values inside data objects through function sets. A set works on m_object,
// which comes either from attach in a constructor or from create, which builds a new object and
// switches the set over to it. Accessors look up the payload with detail::dataOf on each call and
// give kInvalidParameter when there is none. The numeric, string and matrix sets also consult
// detail::fault, whose failure status wins over the payload check.
OPENMAYA_MAJOR_NAMESPACE_OPEN

using detail::dataOf;
using detail::report;

// Unlike the three more specific sets below, this one goes straight to attach without a fault
// check.
MFnData::MFnData(const MObject& object, MStatus* ReturnStatus) {
    attach(object, MFn::kData, ReturnStatus);
}
MFnData::~MFnData() = default;
MFn::Type MFnData::type() const {
    return MFn::kData;
}
const char* MFnData::className() {
    return "MFnData";
}

// ---------------------------------------------------------------------------------------------

MFnNumericData::MFnNumericData(MObject& object, MStatus* ReturnStatus)
    : MFnNumericData(static_cast<const MObject&>(object), ReturnStatus) {}
MFnNumericData::MFnNumericData(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnNumericData", "MFnNumericData");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kNumericData, ReturnStatus);
}
MFnNumericData::~MFnNumericData() = default;
MFn::Type MFnNumericData::type() const {
    return MFn::kNumericData;
}
const char* MFnNumericData::className() {
    return "MFnNumericData";
}

MObject MFnNumericData::create(Type dataType, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnNumericData::create");
    int n = detail::componentCount(dataType);
    // A component count of 0 means the type has no numbers to hold, and rejecting it keeps empty
    // payloads from being created. An earlier fault status is kept and not overwritten.
    if (code == MStatus::kSuccess && n == 0) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    if (code != MStatus::kSuccess) {
        return MObject();
    }
    // The attached object is replaced only after the checks pass. The payload starts with n zeros,
    // and that length then decides which getData and setData overloads fit: a type with 3
    // components accepts only the three-argument forms.
    m_object = detail::makeNumericData(dataType, std::vector<double>(static_cast<size_t>(n), 0.0));
    return m_object;
}

MFnNumericData::Type MFnNumericData::numericType(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnNumericData", "numericType");
    auto d = dataOf(m_object);
    if (code == MStatus::kSuccess && !d) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    // kSuccess implies that d is non-null, because a missing payload was turned into an error
    // above, so the dereference is covered.
    return code == MStatus::kSuccess ? d->numericType : kInvalid;
}

namespace {

// Backs the getData overloads. The number of pointers must equal the stored component count, so
// reading two values from a three-component object fails and leaves the outputs unwritten. The
// element type isn't compared with numericType: stored doubles are converted, so 2.7 read as int
// gives 2.
template <typename T>
MStatus getNumbers(const MFnBase* fn, const MObject& o, std::initializer_list<T*> out) {
    auto code = detail::fault(fn, "MFnNumericData", "getData");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto d = dataOf(o);
    if (!d || d->numbers.size() != out.size()) {
        return MStatus::kInvalidParameter;
    }
    size_t i = 0;
    for (T* p : out) {
        *p = static_cast<T>(d->numbers[i++]);
    }
    return MStatus::kSuccess;
}

// Backs the setData overloads, with double as the common storage type. The count has to match the
// existing payload, so a write changes the values but never the number of components, and
// numericType is left alone.
MStatus setNumbers(const MFnBase* fn, const MObject& o, std::initializer_list<double> in) {
    auto code = detail::fault(fn, "MFnNumericData", "setData");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto d = dataOf(o);
    if (!d || d->numbers.size() != in.size()) {
        return MStatus::kInvalidParameter;
    }
    d->numbers.assign(in.begin(), in.end());
    return MStatus::kSuccess;
}

}  // namespace

MStatus MFnNumericData::getData(short& a, short& b) const {
    return getNumbers<short>(this, m_object, {&a, &b});
}
MStatus MFnNumericData::getData(int& a, int& b) const {
    return getNumbers<int>(this, m_object, {&a, &b});
}
MStatus MFnNumericData::getData(float& a, float& b) const {
    return getNumbers<float>(this, m_object, {&a, &b});
}
MStatus MFnNumericData::getData(double& a, double& b) const {
    return getNumbers<double>(this, m_object, {&a, &b});
}
MStatus MFnNumericData::getData(short& a, short& b, short& c) const {
    return getNumbers<short>(this, m_object, {&a, &b, &c});
}
MStatus MFnNumericData::getData(int& a, int& b, int& c) const {
    return getNumbers<int>(this, m_object, {&a, &b, &c});
}
MStatus MFnNumericData::getData(float& a, float& b, float& c) const {
    return getNumbers<float>(this, m_object, {&a, &b, &c});
}
MStatus MFnNumericData::getData(double& a, double& b, double& c) const {
    return getNumbers<double>(this, m_object, {&a, &b, &c});
}
MStatus MFnNumericData::getData(double& a, double& b, double& c, double& d) const {
    return getNumbers<double>(this, m_object, {&a, &b, &c, &d});
}
// Integers are cast because turning a non-constant integer into a double inside braces is a
// narrowing conversion, which C++ rejects. The float overloads need no cast, as float widens to
// double.
MStatus MFnNumericData::setData(short a, short b) {
    return setNumbers(this, m_object, {double(a), double(b)});
}
MStatus MFnNumericData::setData(int a, int b) {
    return setNumbers(this, m_object, {double(a), double(b)});
}
MStatus MFnNumericData::setData(float a, float b) {
    return setNumbers(this, m_object, {a, b});
}
MStatus MFnNumericData::setData(double a, double b) {
    return setNumbers(this, m_object, {a, b});
}
MStatus MFnNumericData::setData(short a, short b, short c) {
    return setNumbers(this, m_object, {double(a), double(b), double(c)});
}
MStatus MFnNumericData::setData(int a, int b, int c) {
    return setNumbers(this, m_object, {double(a), double(b), double(c)});
}
MStatus MFnNumericData::setData(float a, float b, float c) {
    return setNumbers(this, m_object, {a, b, c});
}
MStatus MFnNumericData::setData(double a, double b, double c) {
    return setNumbers(this, m_object, {a, b, c});
}
MStatus MFnNumericData::setData(double a, double b, double c, double d) {
    return setNumbers(this, m_object, {a, b, c, d});
}

// ---------------------------------------------------------------------------------------------

MFnStringData::MFnStringData(MObject& object, MStatus* ReturnStatus)
    : MFnStringData(static_cast<const MObject&>(object), ReturnStatus) {}
MFnStringData::MFnStringData(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnStringData", "MFnStringData");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kStringData, ReturnStatus);
}
MFnStringData::~MFnStringData() = default;
MFn::Type MFnStringData::type() const {
    return MFn::kStringData;
}
const char* MFnStringData::className() {
    return "MFnStringData";
}

MString MFnStringData::string(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnStringData", "string");
    auto d = dataOf(m_object);
    if (code == MStatus::kSuccess && !d) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    // Failure gives an empty string, so only the status tells it apart from stored empty text.
    return code == MStatus::kSuccess ? d->text : MString();
}

MStatus MFnStringData::set(const MString& newString) {
    auto code = detail::fault(this, "MFnStringData", "set");
    if (code != MStatus::kSuccess) {
        return code;
    }
    // Edits the payload already attached and never creates one, so a constructor or create has to
    // supply the object first.
    auto d = dataOf(m_object);
    if (!d) {
        return MStatus::kInvalidParameter;
    }
    d->text = newString;
    return MStatus::kSuccess;
}

MObject MFnStringData::create(const MString& str, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnStringData::create");
    report(ReturnStatus, code);
    if (code != MStatus::kSuccess) {
        return MObject();
    }
    // From here on the set works on the new object, so a following set call edits this one and not
    // the object attached before.
    m_object = detail::makeStringData(str);
    return m_object;
}

// Delegates with an empty string, so it shares the fault check and status reporting of the
// overload above.
MObject MFnStringData::create(MStatus* ReturnStatus) {
    return create(MString(), ReturnStatus);
}

// ---------------------------------------------------------------------------------------------

MFnMatrixData::MFnMatrixData(MObject& object, MStatus* ReturnStatus)
    : MFnMatrixData(static_cast<const MObject&>(object), ReturnStatus) {}
MFnMatrixData::MFnMatrixData(const MObject& object, MStatus* ReturnStatus) {
    auto code = detail::fault(this, "MFnMatrixData", "MFnMatrixData");
    if (code != MStatus::kSuccess) {
        report(ReturnStatus, code);
        return;
    }
    attach(object, MFn::kMatrixData, ReturnStatus);
}
MFnMatrixData::~MFnMatrixData() = default;
MFn::Type MFnMatrixData::type() const {
    return MFn::kMatrixData;
}
const char* MFnMatrixData::className() {
    return "MFnMatrixData";
}

// Returns a reference and not a copy. On success it points into the payload, so it sees later set
// calls and is valid only while that payload lives. On failure it refers to MMatrix::identity, so
// the caller still gets a usable matrix and has to look at the status to notice.
const MMatrix& MFnMatrixData::matrix(MStatus* ReturnStatus) const {
    auto code = detail::fault(this, "MFnMatrixData", "matrix");
    auto d = dataOf(m_object);
    if (code == MStatus::kSuccess && !d) {
        code = MStatus::kInvalidParameter;
    }
    report(ReturnStatus, code);
    return code == MStatus::kSuccess ? d->matrix : MMatrix::identity;
}

MStatus MFnMatrixData::set(const MMatrix& matrix) {
    auto code = detail::fault(this, "MFnMatrixData", "set");
    if (code != MStatus::kSuccess) {
        return code;
    }
    auto d = dataOf(m_object);
    if (!d) {
        return MStatus::kInvalidParameter;
    }
    d->matrix = matrix;
    return MStatus::kSuccess;
}

// On a fault the attached object stays as it was, since m_object is assigned after the check.
MObject MFnMatrixData::create(const MMatrix& matrix, MStatus* ReturnStatus) {
    auto code = detail::fault("MFnMatrixData::create");
    report(ReturnStatus, code);
    if (code != MStatus::kSuccess) {
        return MObject();
    }
    m_object = detail::makeMatrixData(matrix);
    return m_object;
}

MObject MFnMatrixData::create(MStatus* ReturnStatus) {
    return create(MMatrix(), ReturnStatus);
}

OPENMAYA_NAMESPACE_CLOSE
