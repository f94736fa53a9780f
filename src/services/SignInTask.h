#pragma once
// The sign-in tasks (plain objects made by the cloud-save coordinator), one per kind of account.
// Their stored state: name + "login" (1 while signed in) and name + "id". A successful login
// greets a new account first and links the device to it once the greeting is closed; a returning
// account links at once.
#include <string>

#include "profile/AccountType.h"

class SignInTask {
public:
    explicit SignInTask(AccountType type) : accountType(type) {}
    virtual ~SignInTask() = default;

    AccountType accountType = AccountType::None;

    virtual void LogIn() {}
    // Tells the player the login failed ("txt_login_faild", OK only).
    virtual void OnLoginFaild();
    virtual void OnLoggedInSuccess(const std::string& id, const std::string& name);
    // Writes 0 under name + "login", empties "preventId" and "linkValidate", restores "NameUser"
    // from "InputName" ("NoName" when empty); `forceResync` asks the cloud save to check again.
    virtual void Logout(bool forceResync);
    virtual bool IsLoggedIn() const;

    std::string GetId() const;
    void SaveId(const std::string& id);
    void SetLogInState(bool loggedIn);

protected:
    std::string Name() const { return AccountTypeName(accountType); }

private:
    void ResetName();
};

// The Android games service's local user.
class GoogleSinginTask : public SignInTask {
public:
    GoogleSinginTask() : SignInTask(AccountType::Google) {}
    void LogIn() override;
    void Logout(bool forceResync) override;
    bool IsLoggedIn() const override { return SignInTask::IsLoggedIn(); }
    bool Authenticated() const;

    bool mAuthenticating = false;
    bool mPlayGamesPlatform = false;  // the games client was activated in this run
};

class FacebookSinginTask : public SignInTask {
public:
    // Starts the social SDK; a stored login the SDK no longer holds is logged out.
    FacebookSinginTask();
    void LogIn() override;
    void Logout(bool forceResync) override;
    bool IsLoggedIn() const override { return SignInTask::IsLoggedIn(); }
};

// The iOS games service's local user.
class GameCenterSinginTask : public SignInTask {
public:
    GameCenterSinginTask() : SignInTask(AccountType::GameCenter) {}
    void LogIn() override;
    void Logout(bool forceResync) override {
        if (IsLoggedIn()) SignInTask::Logout(forceResync);
    }
    bool IsLoggedIn() const override { return SignInTask::IsLoggedIn(); }
};
