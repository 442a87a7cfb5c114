# The addresses the menus and the lab open outside the game are build settings, one cache variable each; only
# OutsideAddresses.cpp (and for the lab's own, lab/Instruction.cpp) sees them. Override at configure time, for example
#   cmake -S . -B build -DHT_SUPPORT_EMAIL=help@example.org
set(HT_SUPPORT_EMAIL "support@hollowtide.example" CACHE STRING "Where the rating dialog's feedback e-mail goes")
set(HT_PACKAGE_ID "org.hollowtide.hollowtide2" CACHE STRING "The game's own package identifier in the store")
set(HT_STORE_LINK_PREFIX "market://details?id=" CACHE STRING "Opens a package's page in the store app when followed by its identifier")
set(HT_STORE_WEB_URL "https://play.google.com/store/apps/details?id=org.hollowtide.hollowtide2" CACHE STRING "The game's store page on the web, in share texts")
set(HT_CHANNEL_URL_PREFIX "https://www.youtube.com/channel/" CACHE STRING "A channel's page on the video site when followed by its identifier")
set(HT_CHANNEL_IDS "UCHollowtideOfficialNews;UCHollowtideNightShift" CACHE STRING "The identifiers of the channel buttons Channel1, Channel2, ... in order")
string(REPLACE ";" "\",\"" ht_channel_list "${HT_CHANNEL_IDS}")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OutsideAddresses.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "HT_SUPPORT_EMAIL=\"${HT_SUPPORT_EMAIL}\"" "HT_PACKAGE_ID=\"${HT_PACKAGE_ID}\""
  "HT_STORE_LINK_PREFIX=\"${HT_STORE_LINK_PREFIX}\"" "HT_STORE_WEB_URL=\"${HT_STORE_WEB_URL}\""
  "HT_CHANNEL_URL_PREFIX=\"${HT_CHANNEL_URL_PREFIX}\"" "HT_CHANNEL_IDS=\"${ht_channel_list}\"")
# The lab's creation screen: its help panel opens an image-hosting site and a video on putting a picture online.
set(HT_IMAGE_HOSTING_URL "https://images.hollowtide.example/" CACHE STRING "The image-hosting site the lab's picture help opens")
set(HT_UPLOAD_VIDEO_URL "https://hollowtide.example/help/picture-upload" CACHE STRING "The video the lab's picture help opens")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/../lab/Instruction.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "HT_IMAGE_HOSTING_URL=\"${HT_IMAGE_HOSTING_URL}\"" "HT_UPLOAD_VIDEO_URL=\"${HT_UPLOAD_VIDEO_URL}\"")
