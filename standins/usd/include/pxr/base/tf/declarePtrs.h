/*
 * Gives a class a uniform set of pointer typedefs. The macros paste the class name onto members of
 * the TfDeclarePtrs template, so Foo yields names such as FooPtr and FooRefPtrVector.
 */
#ifndef PXR_BASE_TF_DECLARE_PTRS_H
#define PXR_BASE_TF_DECLARE_PTRS_H

#include "pxr/base/tf/refPtr.h"
#include "pxr/base/tf/weakPtr.h"
#include "pxr/pxr.h"

#include <vector>

PXR_NAMESPACE_OPEN_SCOPE

template <typename T>
struct TfDeclarePtrs {
    typedef TfWeakPtr<T> Ptr;
    typedef TfWeakPtr<const T> ConstPtr;
    typedef std::vector<Ptr> PtrVector;
    typedef std::vector<ConstPtr> ConstPtrVector;
    typedef TfRefPtr<T> RefPtr;
    typedef TfRefPtr<const T> ConstRefPtr;
    typedef std::vector<RefPtr> RefPtrVector;
    typedef std::vector<ConstRefPtr> ConstRefPtrVector;
};

/* The "class type" form also declares the class, so the macro can stand before its definition; the
   argument must be a plain, unqualified class name. The last typedef has no semicolon, so the user
   supplies it. */
#define TF_DECLARE_WEAK_PTRS(type)                                \
    typedef TfDeclarePtrs<class type>::Ptr type##Ptr;             \
    typedef TfDeclarePtrs<class type>::ConstPtr type##ConstPtr;   \
    typedef TfDeclarePtrs<class type>::PtrVector type##PtrVector; \
    typedef TfDeclarePtrs<class type>::ConstPtrVector type##ConstPtrVector

#define TF_DECLARE_REF_PTRS(type)                                       \
    typedef TfDeclarePtrs<class type>::RefPtr type##RefPtr;             \
    typedef TfDeclarePtrs<class type>::ConstRefPtr type##ConstRefPtr;   \
    typedef TfDeclarePtrs<class type>::RefPtrVector type##RefPtrVector; \
    typedef TfDeclarePtrs<class type>::ConstRefPtrVector type##ConstRefPtrVector

/* The semicolon between the two is needed because neither macro ends with one. */
#define TF_DECLARE_WEAK_AND_REF_PTRS(type) \
    TF_DECLARE_WEAK_PTRS(type);            \
    TF_DECLARE_REF_PTRS(type)

PXR_NAMESPACE_CLOSE_SCOPE

#endif
