/*
 * Implements a copy-on-write array: a shared_ptr to a heap buffer plus an element count kept per
 * array. Copying an array copies just those two, and non-const access such as data(), begin() or
 * operator[] first calls _DetachIfNotUnique, which reallocates while the buffer is shared. Growth
 * goes through _Reserve and _Reallocate, while assign builds a fresh buffer and swaps it in. Const
 * access skips the detach, so readers should use AsConst, cdata or cbegin to keep elements shared.
 */
#ifndef PXR_BASE_VT_ARRAY_H
#define PXR_BASE_VT_ARRAY_H

#include "pxr/base/tf/hash.h"
#include "pxr/base/vt/api.h"
#include "pxr/base/vt/streamOut.h"
#include "pxr/base/vt/traits.h"
#include "pxr/pxr.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <utility>

PXR_NAMESPACE_OPEN_SCOPE

/// Non-templated base of VtArray, for code that handles arrays of any element type.
/// The part of VtArray that does not depend on the element type.
class Vt_ArrayBase {
public:
    Vt_ArrayBase() = default;
};

/// A contiguous array of ELEM with value semantics.  Copies share their elements until one
/// of them is changed (or asked for non-const access), which then gets elements of its own.
template <typename ELEM>
class VtArray : public Vt_ArrayBase {
public:
    typedef ELEM ElementType;
    typedef ELEM value_type;
    using iterator = ElementType*;
    using const_iterator = ElementType const*;
    typedef std::reverse_iterator<iterator> reverse_iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;
    typedef ElementType& reference;
    typedef ElementType const& const_reference;
    typedef ElementType* pointer;
    typedef ElementType const* const_pointer;

    VtArray() = default;
    // The iterator_category test removes this overload for plain numbers, so VtArray<int>(3, 5)
    // picks the count-and-value constructor and holds 5, 5, 5.
    template <typename LegacyInputIterator,
              class = typename std::iterator_traits<LegacyInputIterator>::iterator_category>
    VtArray(LegacyInputIterator first, LegacyInputIterator last) {
        assign(first, last);
    }
    VtArray(VtArray const& other) = default;
    VtArray(VtArray&& other) : _buffer(std::move(other._buffer)), _size(other._size) {
        // Moving a shared_ptr nulls the source but copying a size_t does not, so without this
        // other would report elements with no buffer behind them.
        other._size = 0;
    }
    VtArray(std::initializer_list<ELEM> initializerList) { assign(initializerList); }
    explicit VtArray(size_t n) { resize(n); }
    explicit VtArray(size_t n, value_type const& value) { assign(n, value); }

    VtArray& operator=(VtArray const& other) = default;
    VtArray& operator=(VtArray&& other) {
        if (this != &other) {
            _buffer = std::move(other._buffer);
            _size = other._size;
            other._size = 0;
        }
        return *this;
    }
    VtArray& operator=(std::initializer_list<ELEM> initializerList) {
        assign(initializerList);
        return *this;
    }

    VtArray const& AsConst() const noexcept { return *this; }

    iterator begin() { return iterator(data()); }
    iterator end() { return iterator(data() + size()); }
    const_iterator begin() const { return const_iterator(data()); }
    const_iterator end() const { return const_iterator(data() + size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const_reverse_iterator crbegin() const { return rbegin(); }
    const_reverse_iterator crend() const { return rend(); }

    // Fetch the pointer again after copying the array: an older one still points into the buffer
    // both arrays now share, so a write would reach both.
    pointer data() {
        _DetachIfNotUnique();
        return _Elems();
    }
    const_pointer data() const { return _Elems(); }
    const_pointer cdata() const { return _Elems(); }

    template <typename... Args>
    void emplace_back(Args&&... args) {
        // Unshares and grows the buffer first, because the write below has no detach of its own.
        // It assigns over an already constructed slot, so ELEM must be default-constructible and
        // assignable.
        _Reserve(_size + 1);
        _Elems()[_size++] = ELEM(std::forward<Args>(args)...);
    }
    void push_back(ElementType const& element) { emplace_back(element); }
    void push_back(ElementType&& element) { emplace_back(std::move(element)); }
    void pop_back() {
        _DetachIfNotUnique();
        if (_size)
            --_size;
    }

    size_t size() const { return _size; }
    size_t capacity() const { return _buffer ? _buffer->capacity : 0; }
    constexpr size_t max_size() const { return size_t(-1) / sizeof(ELEM); }
    bool empty() const { return size() == 0; }

    // Allocates exactly num, without the doubling in _Reserve, and unshares the buffer even when
    // there is room.
    void reserve(size_t num) {
        if (num > capacity())
            _Reallocate(num);
        else
            _DetachIfNotUnique();
    }

    reference front() { return *begin(); }
    const_reference front() const { return *begin(); }
    const_reference cfront() const { return *begin(); }
    reference back() { return *rbegin(); }
    const_reference back() const { return *rbegin(); }
    const_reference cback() const { return *rbegin(); }

    void resize(size_t newSize) { resize(newSize, value_type()); }
    // New slots are filled because they may hold leftovers from an earlier shrink or uninitialised
    // scalars. Shrinking lowers the count and keeps the capacity.
    void resize(size_t newSize, value_type const& value) {
        _Reserve(newSize);
        ELEM* elems = _Elems();
        for (size_t i = _size; i < newSize; ++i)
            elems[i] = value;
        _size = newSize;
    }

    // Releases the buffer without detaching, so sharers keep their elements and capacity() here
    // falls to 0.
    void clear() {
        _buffer.reset();
        _size = 0;
    }

    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        // Offsets are taken through cbegin before begin() can detach and leave first and last
        // pointing into the old buffer. With 10, 20, 30, 40, 50 and offsets 1 to 3, 40 and 50 move
        // to index 1, _size becomes 3 and the result points at 40.
        const size_t f = size_t(first - cbegin()), l = size_t(last - cbegin());
        iterator newEnd = std::move(begin() + l, end(), begin() + f);
        _size = size_t(newEnd - begin());
        return begin() + f;
    }

    // Integral arguments are excluded, so assign(3, 5) reaches the fill overload. The range is
    // walked twice, to count and to copy, so it must allow several passes.
    template <class ForwardIter>
    typename std::enable_if<!std::is_integral<ForwardIter>::value>::type assign(ForwardIter first,
                                                                                ForwardIter last) {
        const size_t n = size_t(std::distance(first, last));
        // The old buffer stays alive until the copy is done, so the range may point into this
        // array.
        std::shared_ptr<_Buffer> buffer = _NewBuffer(n);
        std::copy(first, last, buffer->elems.get());
        _buffer = std::move(buffer);
        _size = n;
    }
    void assign(size_t n, const value_type& fill) {
        std::shared_ptr<_Buffer> buffer = _NewBuffer(n);
        std::fill(buffer->elems.get(), buffer->elems.get() + n, fill);
        _buffer = std::move(buffer);
        _size = n;
    }
    void assign(std::initializer_list<ELEM> initializerList) {
        assign(initializerList.begin(), initializerList.end());
    }

    void swap(VtArray& other) {
        std::swap(_buffer, other._buffer);
        std::swap(_size, other._size);
    }

    ElementType& operator[](size_t index) { return data()[index]; }
    ElementType const& operator[](size_t index) const { return data()[index]; }

    /// True when both share the same elements (as copies do until one is changed).
    bool IsIdentical(VtArray const& other) const {
        return _buffer == other._buffer && _size == other._size;
    }

    // Sharing arrays compare equal without an element walk, even if they hold NaN. Sizes are
    // compared before std::equal, which gets no end for the second range.
    bool operator==(VtArray const& other) const {
        return IsIdentical(other) ||
               (_size == other._size && std::equal(begin(), end(), other.begin()));
    }
    bool operator!=(VtArray const& other) const { return !(*this == other); }

    friend std::ostream& operator<<(std::ostream& out, const VtArray& self) {
        out << '[';
        for (size_t i = 0; i < self.size(); ++i) {
            if (i)
                out << ", ";
            VtStreamOut(self[i], out);
        }
        return out << ']';
    }

    friend void swap(VtArray& lhs, VtArray& rhs) { lhs.swap(rhs); }

private:
    struct _Buffer {
        std::unique_ptr<ELEM[]> elems;
        size_t capacity = 0;
    };

    // Zero capacity gives a buffer with null elems. Scalars start uninitialised, so callers must
    // write the slots they count in _size.
    static std::shared_ptr<_Buffer> _NewBuffer(size_t capacity) {
        auto buffer = std::make_shared<_Buffer>();
        if (capacity)
            buffer->elems.reset(new ELEM[capacity]);
        buffer->capacity = capacity;
        return buffer;
    }

    ELEM* _Elems() const { return _buffer ? _buffer->elems.get() : nullptr; }

    // Copies the elements when they are shared.
    void _DetachIfNotUnique() {
        if (_buffer && _buffer.use_count() > 1)
            _Reallocate(_buffer->capacity);
    }

    // Room for n elements, in a buffer of this array's own.
    void _Reserve(size_t n) {
        // Doubling keeps repeated appends cheap: a full buffer of 4 asked for 5 becomes 8, and an
        // empty array asked for 1 gets 1.
        if (n > capacity())
            _Reallocate(std::max(n, 2 * capacity()));
        else
            _DetachIfNotUnique();
    }

    void _Reallocate(size_t newCapacity) {
        std::shared_ptr<_Buffer> buffer = _NewBuffer(newCapacity);
        ELEM* elems = _Elems();
        // A sole owner can move its elements out, as the old buffer is about to go; when it is
        // shared, other arrays still read it, so they are copied.
        if (_buffer && _buffer.use_count() == 1)
            std::move(elems, elems + _size, buffer->elems.get());
        else
            std::copy(elems, elems + _size, buffer->elems.get());
        _buffer = std::move(buffer);
    }

    std::shared_ptr<_Buffer> _buffer;
    // At most capacity(), and 0 whenever _buffer is null.
    size_t _size = 0;
};

// Hashing the length first sets {1}, {2, 3} apart from {1, 2}, {3} when arrays are hashed in a
// row.
template <class HashState, class T>
inline void TfHashAppend(HashState& h, VtArray<T> const& array) {
    h.Append(array.size());
    h.AppendContiguous(array.cdata(), array.size());
}

template <class T>
struct VtIsArray<VtArray<T>> : std::true_type {};

PXR_NAMESPACE_CLOSE_SCOPE

#endif
