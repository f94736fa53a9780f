#pragma once
// The sign-in tasks (plain objects made by the cloud-save coordinator). Their stored state:
// name + "login" (1 while signed in) and name + "id".
#include <string>

#include "services/AccountType.h"

class SignInTask {
public:
    explicit SignInTask(AccountType type) : accountType(type) {}
    virtual ~SignInTask() = default;

    AccountType accountType = AccountType::None;

    virtual bool IsLoggedIn() const;
    std::string GetId() const;
    // Writes 0 under name + "login", empties "preventId" and "linkValidate", restores "NameUser"
    // from "InputName" ("NoName" when empty); `forceResync` asks the cloud save to check again.
    virtual void Logout(bool forceResync);
    // Stores the account; the cloud-save link follows (completed with the cloud-save flow).
    void OnLoggedInSuccess(const std::string& id, const std::string& name);

protected:
    std::string Name() const { return AccountTypeName(accountType); }
};

class GoogleSinginTask : public SignInTask {
public:
    GoogleSinginTask() : SignInTask(AccountType::Google) {}
    void Logout(bool forceResync) override {
        if (IsLoggedIn()) SignInTask::Logout(forceResync);
    }
};

class FacebookSinginTask : public SignInTask {
public:
    FacebookSinginTask() : SignInTask(AccountType::Facebook) {}
    void Logout(bool forceResync) override {
        if (IsLoggedIn()) SignInTask::Logout(forceResync);
    }
};

class GameCenterSinginTask : public SignInTask {
public:
    GameCenterSinginTask() : SignInTask(AccountType::GameCenter) {}
    void Logout(bool forceResync) override {
        if (IsLoggedIn()) SignInTask::Logout(forceResync);
    }
};
