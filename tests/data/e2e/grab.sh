#!/bin/sh
# A grabber for the end-to-end tests: copies the guide named first to the file named second.
cp "$1" "$2"
