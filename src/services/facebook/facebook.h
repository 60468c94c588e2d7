#pragma once
// The Facebook SDK as the game calls it: initialisation, app activation and app events, login with read
// permissions, and Graph API requests for the player's profile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/core/params.h"

namespace services::facebook {

struct AccessToken {
  std::string userId;
  std::string tokenString;
  std::vector<std::string> permissions;
};

// Exactly one of: an access token, cancelled, or an error.
struct LoginResult {
  std::optional<AccessToken> accessToken;
  bool cancelled = false;
  std::string error;
};

struct ProfilePicture {
  int width;
  int height;
  std::string url;
  std::vector<std::uint8_t> rgba;  // the downloaded picture: width * height * 4 bytes, rows from the top
};

struct GraphResult {
  std::string error;                      // empty on success
  std::string rawResult;                  // the answer's JSON text
  std::optional<ProfilePicture> texture;  // set for picture requests
};

enum class HttpMethod { Get, Post };

class Facebook {
 public:
  virtual ~Facebook() = default;
  virtual void init(std::function<void()> onInitComplete) = 0;
  virtual bool isInitialized() const = 0;
  virtual void activateApp() = 0;
  virtual void logAppEvent(const std::string& name, const Params& params = {}) = 0;
  virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> onResult) = 0;
  virtual void logOut() = 0;
  virtual bool isLoggedIn() const = 0;
  virtual std::optional<AccessToken> currentAccessToken() const = 0;
  // `query` is a Graph path with its query string, e.g. "/me?fields=id,name,email" or
  // "/me/picture?type=square&height=128&width=128".
  virtual void api(const std::string& query, HttpMethod method, std::function<void(const GraphResult&)> onResult) = 0;
};

}  // namespace services::facebook
