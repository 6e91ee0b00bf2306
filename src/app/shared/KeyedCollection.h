#pragma once

#include "app/ErrorHandling.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The line collections that carry chosen lines between windows and the lines
// of a business object: elements in the order added, reached by position
// (from 1) or by the text key an element was added under. Elements are held
// by reference, so a caller that keeps one sees what others change in it.
namespace app {

// What the collections raise: a position outside 1 to Count, a key that no
// element carries, a key already taken.
inline constexpr int CollectionPositionError = 9;
inline constexpr int CollectionKeyError = 5;
inline constexpr int CollectionDuplicateKeyError = 457;

template <class T>
class KeyedCollection {
public:
    using Element = std::shared_ptr<T>;

private:
    struct Entry {
        QString key;
        Element element;
    };

public:

    // `name` is the source of the errors, as the class that owns them is named.
    explicit KeyedCollection(QString name) : name_(std::move(name)) {}

    // Appends the element, under the key when it is not empty. A key already
    // taken adds nothing.
    Element Add(Element element, const QString& key = {})
    {
        if (!key.isEmpty()) {
            if (positionOf_.contains(key))
                throw AppError(CollectionDuplicateKeyError, name_,
                               QStringLiteral("This key is already associated with an element of this collection"));
            positionOf_.insert(key, elements_.size());
        }
        elements_.push_back(Entry{key, element});
        return element;
    }

    const Element& Item(qint64 position) const { return elements_.at(indexOf(position)).element; }
    const Element& Item(const QString& key) const { return elements_.at(indexOf(key)).element; }
    int Count() const { return int(elements_.size()); }

    // Removes the element; those behind it move up one position.
    void Remove(qint64 position) { erase(indexOf(position)); }
    void Remove(const QString& key) { erase(indexOf(key)); }
    void clear()
    {
        elements_.clear();
        positionOf_.clear();
    }

    // Enumeration in collection order.
    class const_iterator {
    public:
        using Inner = typename std::vector<Entry>::const_iterator;
        explicit const_iterator(Inner i) : i_(i) {}
        const Element& operator*() const { return i_->element; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return i_ != other.i_; }

    private:
        Inner i_;
    };
    const_iterator begin() const { return const_iterator(elements_.begin()); }
    const_iterator end() const { return const_iterator(elements_.end()); }

private:
    size_t indexOf(qint64 position) const
    {
        if (position < 1 || position > qint64(elements_.size()))
            throw AppError(CollectionPositionError, name_, QStringLiteral("Subscript out of range"));
        return size_t(position - 1);
    }
    size_t indexOf(const QString& key) const
    {
        const auto found = positionOf_.constFind(key);
        if (found == positionOf_.cend())
            throw AppError(CollectionKeyError, name_, QStringLiteral("Invalid procedure call or argument"));
        return found.value();
    }
    void erase(size_t index)
    {
        elements_.erase(elements_.begin() + qsizetype(index));
        positionOf_.clear();
        for (size_t i = 0; i < elements_.size(); ++i)
            if (!elements_[i].key.isEmpty())
                positionOf_.insert(elements_[i].key, i);
    }

    QString name_;
    std::vector<Entry> elements_;
    QHash<QString, size_t> positionOf_;
};

} // namespace app
