#pragma once
// Any object on a page. Its data lives in the document's depot as records of its own
// identity: the object binds its fields to them (linkStuff) and writes each change
// back at once, so that writing the records never has to ask the object anything.
//
// An object without an identity is free: a clone in the clipboard, or one being made.
// It gets an identity when a page takes it, and then stores its current state.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/bGraphics.h"
#include "graphics/gridSystem.h"
#include "graphics/values/pGeometry.h"
#include "graphics/values/pPaintStyle.h"
#include "store/ddArray.h"
#include "store/ddRef.h"
#include "store/values/pClassID.h"
#include "toolkit/uiInterfaces.h"
#include "toolkit/uiSprite.h"

namespace qib {

class uiTextEditor;
class vakList;
class vakView;
class vakObject;

using vakObjectPtr = std::shared_ptr<vakObject>;

class vakObject : public uiSprite, public styleABLE, public ActionnABLE {
  public:
    // Makes an object of a stored class; none for a class nobody registered.
    using Maker = std::function<vakObjectPtr()>;
    static void registerClass(std::string_view classID, Maker maker);
    static vakObjectPtr newOfClass(std::string_view classID);

    explicit vakObject(std::string_view classID);

    std::int32_t category = 0;
    pClassID kind;
    bPoint loc;
    std::int32_t tempNo = 0;
    bool flyAround = false;
    bool flewedOver = false;
    std::weak_ptr<vakView> myView;
    std::weak_ptr<vakObject> myContainer;
    std::shared_ptr<pPaintStyle> paintInfo = std::make_shared<pPaintStyle>();

    // Binds the object to its identity and its records (writing the current state
    // into records that are absent).
    void pID(const IDPtr& id);
    // The same with the identity's records already gathered (loading a page).
    void pID(const IDPtr& id, ddStuff records);
    const IDPtr& pID() const { return privID; }
    ddStuff& pSTUFF() { return stuff; }
    virtual void selected(bool flag) { isSelected = flag; }
    bool selected() const { return isSelected; }
    // The selection halo belongs on screen, not in exported or printed pictures, and
    // not on an object being dragged.
    bool showsSelectionOn(const bGraphics& view) const {
        return isSelected && !flyAround && view.withSelectionMarks && !view.forPrinting;
    }
    std::string myKind() const { return kind.k4; }
    // What the pupil may not do with the object, in the order the record keeps them.
    enum class Restriction : std::uint8_t { select, clip, drag, question };
    bool dont(Restriction what) const { return dont_[static_cast<std::size_t>(what)]; }
    // The record follows at once, as for a move.
    void setDont(Restriction what, bool on);
    // Position in world units; the record follows.
    virtual void moveTo(double x, double y);
    virtual void recalcBounds() {}
    void styleApply(uiEvent& e, const someParams& params) override;
    std::shared_ptr<someParams> styleExtract(uiEvent& e,
                                             std::shared_ptr<someParams> params) override;
    // Forgets identity and records: the object is free again (pasted elsewhere).
    virtual void linkNone();
    virtual bool isTouchedBy(const bRect& rect);
    virtual bool isTouchedBy(const bPoint& point);
    // A removed object's records are left out of the file until it comes back.
    virtual void linkMarkDead(bool dead);
    virtual std::string myName() const { return kind.k4; }
    virtual bool hasEditor() const { return false; }
    // The text editor of an object that has one.
    virtual std::shared_ptr<uiTextEditor> textEditor() { return nullptr; }
    // A free copy of the object's state: same class, copies of its values.
    virtual vakObjectPtr clone() const;
    // Takes the other object's state (copies of its values).
    virtual void becomes(const vakObject& other);
    virtual bool dropAcceptable(const vakList& dragged);
    virtual void dropReceive(uiEvent& e, const vakList& dragged, std::int32_t pickIndex);
    virtual void dropOver(uiEvent& e, bool over);
    // Objects with an editor offer their bounds' corners as snap guides.
    virtual void addSnapPoints(gridSystem& grid);
    void action(uiEvent& e, uiSprite* source, const Value& value) override;

  protected:
    // Subclasses bind their own records after the base ones.
    virtual void linkStuff();
    // A value stored under the name, made from `current` when absent.
    template <class T>
    std::shared_ptr<T> bindValue(const std::string& name, std::shared_ptr<T> current) {
        if (auto stored = stuff.at(name).as<T>()) return stored;
        stuff.setAt(name, Value(current));
        return current;
    }
    // The record under the name changed in place.
    void touch() { stuff.touch(); }

    bool isSelected = false;
    ddStuff stuff;
    IDPtr privID;
    std::shared_ptr<pPoint> storedLoc;
    std::shared_ptr<ddArray> saveRestrictionsID;

  private:
    void readRestrictions();
    void storeRestrictions();

    std::array<bool, 4> dont_{};
};

}  // namespace qib
