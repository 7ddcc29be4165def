"""Brewhaven asset generator: vector pictures, sprite sheets, sounds and data."""
