#pragma once

#include <map>

#include "engine/core/NameCompare.h"
#include "engine/core/NamedObj.h"
#include "engine/kernel/Log.h"

// Registry of named objects of one kind. Names compare without regard to case
// and with '/' equal to '\'. Objects are made and destroyed through a factory
// (the nested Creater); a per-registry report mode decides whether a missing
// or duplicate name is ignored, logged or thrown. The registry's own name
// prefixes its messages.
template <class T>
class NamedObjManager : public NamedObj
{
public:
    // Report modes.
    enum
    {
        Quiet = 2,
        LogIt = 3,
        ThrowIt = 4,
    };

    class Creater
    {
    public:
        virtual ~Creater() = default;
        virtual T* Copy(T*) { throw QFString("cannot find copy funk"); }
        virtual T* Create(const QFString&) { throw QFString("cannot find create funk"); }
        virtual void Destroy(T* object) { delete object; }
    };

    using Map = std::map<QFString, T*, NameLess>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    explicit NamedObjManager(const QFString& registryName) : NamedObj(registryName) { SetDefaultPolicy(); }
    NamedObjManager(const NamedObjManager&) = delete;

    virtual ~NamedObjManager()
    {
        if (deleteOnDestroy)
        {
            try
            {
                DeleteAll();
            }
            catch (const QFString& e)
            {
                LogError(e);
            }
        }
    }

    virtual bool Contains(T* object) { return object && Find(object->GetName()) != nullptr; }
    virtual bool Contains(const QFString& objName) { return Find(objName) != nullptr; }

    virtual T* Find(const QFString& objName)
    {
        auto it = objects.find(objName);
        return it == objects.end() ? nullptr : it->second;
    }

    // Find by a zero-terminated name, without making it a QFString; the
    // plain registry's lookup, whatever a derived registry's Find adds.
    T* FindText(const char* objName) const
    {
        auto found = objects.find(objName);
        return found == objects.end() ? nullptr : found->second;
    }
    virtual T* Get(const QFString& objName)
    {
        if (T* found = Find(objName))
            return found;
        if (getMode != Quiet)
            ReportGetError("Get-> cannot find obj name = " + objName);
        try
        {
            return AutoCreate(objName);
        }
        catch (const QFString& e)
        {
            ReportGetError("Get-> cannot find obj name = " + objName + " " + e);
            return nullptr;
        }
    }

    virtual void SetCreater(Creater* c) { creater = c; }
    virtual Creater* GetCreater() { return creater; }
    virtual void SetAutoCreate(int value) { autoCreate = value; }
    virtual int GetAutoCreate() { return autoCreate; }
    virtual void SetGetMode(int mode) { getMode = mode; }
    virtual int GetGetMode() { return getMode; }
    virtual void SetCreateMode(int mode) { createMode = mode; }
    virtual int GetCreateMode() { return createMode; }
    virtual void SetExtraFlag(bool value) { extraFlag = value; }
    virtual bool GetExtraFlag() { return extraFlag; }

    // Registers under the object's current name; false for null or a name
    // already taken (the old entry stays).
    virtual bool Insert(T* object)
    {
        if (!object)
            return false;
        return objects.emplace(object->GetName(), object).second;
    }

    virtual bool Add(T* object)
    {
        bool inserted = Insert(object);
        if (!inserted)
            ReportAddError(object ? "Add-> cannon add obj " + object->GetName() : QFString("Add-> cannon add obj = NULL"));
        return inserted;
    }

    virtual void Remove(const QFString& objName) { objects.erase(objName); }
    virtual void Remove(T* object)
    {
        if (object)
            Remove(object->GetName());
    }
    virtual void Clear() { objects.clear(); }

    // Makes an object through the factory; it is not registered.
    virtual T* Create(const QFString& objName)
    {
        try
        {
            if (Find(objName))
            {
                if (createMode == Quiet)
                    return nullptr;
                throw "object with name " + objName + " already created";
            }
            return GetCreaterChecked()->Create(objName);
        }
        catch (const QFString& e)
        {
            ReportCreateError("Create->" + objName + " " + e);
            return nullptr;
        }
    }

    virtual T* GetOrCreate(const QFString& objName)
    {
        if (!Find(objName))
            return Create(objName);
        return Get(objName);
    }

    virtual T* CreateAndAdd(const QFString& objName)
    {
        T* object = Create(objName);
        Add(object);
        return object;
    }

    virtual T* GetOrCreateAndAdd(const QFString& objName)
    {
        if (T* found = Find(objName))
            return found;
        return CreateAndAdd(objName);
    }

    virtual void Delete(T* object)
    {
        if (object)
            Delete(object->GetName());
    }

    virtual void Delete(const QFString& objName)
    {
        auto it = objects.find(objName);
        if (it == objects.end())
            return;
        GetCreaterChecked()->Destroy(it->second);
        objects.erase(it);
    }

    virtual void DeleteAll()
    {
        Creater* c = GetCreaterChecked();
        for (auto& entry : objects)
            c->Destroy(entry.second);
        Clear();
    }

    virtual void LogError(const QFString& text) { ::LogError(MakeMessage(text)); }
    virtual void ReportAddError(const QFString& text) { Report(addMode, text); }
    virtual void ReportGetError(const QFString& text) { Report(getMode, text); }
    virtual void ReportCreateError(const QFString& text) { Report(createMode, text); }

    virtual void Report(int mode, const QFString& text)
    {
        if (mode == LogIt)
            LogError(text);
        else if (mode == ThrowIt)
            throw MakeMessage(text);
    }

    virtual T* AutoCreate(const QFString& objName) { return autoCreate ? CreateAndAdd(objName) : nullptr; }

    virtual void SetPolicy(bool deleteOnDestroyValue, int autoCreateValue, int unusedValue, int getModeValue,
                           int createModeValue, bool extraFlagValue, Creater* createrValue)
    {
        deleteOnDestroy = deleteOnDestroyValue;
        autoCreate = autoCreateValue;
        unusedPolicyValue = unusedValue;
        getMode = getModeValue;
        createMode = createModeValue;
        extraFlag = extraFlagValue;
        creater = createrValue;
    }

    virtual void SetDefaultPolicy() { SetPolicy(true, false, 0, Quiet, LogIt, false, &ownCreater); }

    virtual Creater* GetCreaterChecked()
    {
        if (!creater)
            Report(ThrowIt, "haven t creater");
        return creater;
    }

    void SetDeleteOnDestroy(bool value) { deleteOnDestroy = value; }
    bool GetDeleteOnDestroy() const { return deleteOnDestroy; }

    // Copies a whole registry: its name, its factory (both registries then use
    // the same one) and its whole policy; then, with the extra flag set, the
    // own objects are deleted and every source object is copied through the
    // factory in name order (deep); clear, this registry shares the source's
    // objects.
    NamedObjManager& operator=(const NamedObjManager& other)
    {
        if (this == &other)
            return *this;
        name = other.name;
        // The source's own default factory is the same as ours; pointing at
        // ours keeps this registry valid when the source goes.
        creater = other.creater == &other.ownCreater ? &ownCreater : other.creater;
        deleteOnDestroy = other.deleteOnDestroy;
        autoCreate = other.autoCreate;
        unusedPolicyValue = other.unusedPolicyValue;
        getMode = other.getMode;
        createMode = other.createMode;
        addMode = other.addMode;
        extraFlag = other.extraFlag;
        if (extraFlag)
        {
            DeleteAll();
            Creater* c = GetCreaterChecked();
            for (const auto& entry : other.objects)
            {
                T* copy = c->Copy(entry.second);
                // A copy that cannot be registered would be lost.
                if (copy && !Insert(copy))
                    c->Destroy(copy);
            }
        }
        else
            objects = other.objects;
        return *this;
    }

    iterator begin() { return objects.begin(); }
    iterator end() { return objects.end(); }
    const_iterator begin() const { return objects.begin(); }
    const_iterator end() const { return objects.end(); }
    size_t Size() const { return objects.size(); }
    bool IsEmpty() const { return objects.empty(); }

private:
    Creater ownCreater;

protected:
    Creater* creater = nullptr;
    Map objects;
    bool deleteOnDestroy = true;
    int autoCreate = 0;
    // The third policy value: kept and copied, read by nothing.
    int unusedPolicyValue = 0;
    int getMode = Quiet;
    int createMode = LogIt;
    // A failed Add is quiet: no policy or setter changes this.
    int addMode = Quiet;
    bool extraFlag = false;
};
