// Keeps the app library buildable while a folder has no sources yet.
